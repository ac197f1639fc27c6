/*
 * Checks where interface rectangles end up: from anchors, pivot, size delta and anchored position
 * to local positions, rects and screen pixels, as well as canvas scaling and layout groups. Most
 * tests build a small tree, set its properties, run a frame to let the layout act and then read
 * the result back. Some read or move an element before a layout has run, or change it between two
 * layouts, because values must hold there too. The canvas is 1920 x 1080 units with its centre at
 * (960, 540) on the default screen, y up.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace ws::test {
namespace {

using RectLayout = UiFixture;

// The message says which value of which case failed, since the calls sit in loops and both
// coordinates share one helper.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(RectLayout, AnchorsPivotAndSizePlaceTheRectangle) {
  // A 400 x 200 parent centred on the canvas; every case is placed inside it.
  struct Case {
    const char* name;
    // The inputs. The anchors are fractions of the parent's rectangle, and sizeDelta is added to
    // the span between them.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 localPosition;  // pivot relative to the parent's pivot
    // Relative to the element's own pivot, so a pivot of 0 puts rectMin at 0 and a pivot of 1 puts
    // rectMax there.
    Vec2 rectMin, rectMax;
  };
  const Case cases[] = {
      {"centred", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(100, 50), Vec2(0), Vec2(0), Vec2(-50, -25), Vec2(50, 25)},
      {"bottom left corner", Vec2(0), Vec2(0), Vec2(0), Vec2(100, 50), Vec2(10, 20), Vec2(-190, -80), Vec2(0),
       Vec2(100, 50)},
      {"stretched with a margin", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(-20, -20), Vec2(0), Vec2(0), Vec2(-190, -90),
       Vec2(190, 90)},
      {"top right corner", Vec2(1), Vec2(1), Vec2(1), Vec2(50, 50), Vec2(-5, -5), Vec2(195, 95), Vec2(-50, -50),
       Vec2(0)},
      {"top strip", Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, 40), Vec2(0), Vec2(0, 100), Vec2(-200, -40),
       Vec2(200, 0)},
      {"right half", Vec2(0.5f, 0), Vec2(1, 1), Vec2(0, 0.5f), Vec2(0), Vec2(0), Vec2(0, 0), Vec2(0, -100),
       Vec2(200, 100)},
  };
  GameObject* c = canvas();
  GameObject* parent = element(c, "Parent", Vec2(0), Vec2(400, 200));
  // Bottom left corner: the parent's corner is (-200, -100) from its pivot, and adding (10, 20)
  // gives (-190, -80). Stretched with a margin: the anchors span 400 x 200 and the delta of -20
  // leaves 380 x 180, so the rect runs from (-190, -90) to (190, 90). Right half: the anchors span
  // 200 x 200 and the pivot sits on the left edge of that span, which is the parent's centre line,
  // hence local x of 0.
  for (const Case& k : cases) {
    GameObject* go = engine.createObject(k.name, &parent->transform());
    RectTransform& rt = RectTransform::of(*go);
    rt.setAnchors(k.anchorMin, k.anchorMax);
    rt.pivot = k.pivot;
    rt.sizeDelta = k.sizeDelta;
    rt.setAnchoredPosition(k.anchoredPosition);
    frame();
    expectNear(Vec2(go->transform().localPosition()), k.localPosition, std::string(k.name) + " local position");
    expectNear(rt.rect().min, k.rectMin, std::string(k.name) + " rect min");
    expectNear(rt.rect().max, k.rectMax, std::string(k.name) + " rect max");
    // World positions of interface elements are screen pixels (y up) at the default screen.
    expectNear(Vec2(go->transform().position()), k.localPosition + Vec2(960, 540), std::string(k.name) + " world");
  }
}

TEST_F(RectLayout, CanvasMatchesTheScreenFromItsReferenceResolution) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  const Case cases[] = {
      {Vec2(1920, 1080), 0.5f, 1},     {Vec2(1280, 720), 0.5f, 2.0f / 3.0f}, {Vec2(3840, 1080), 0, 2},
      {Vec2(3840, 1080), 1, 1},        {Vec2(3840, 1080), 0.5f, 1.41421356f},
  };
  GameObject* c = canvas();
  auto* canvasComponent = c->getComponent<Canvas>();
  // A 3840 x 1080 screen has a width ratio of 2 and a height ratio of 1. A match of 0 takes the
  // width, 1 takes the height, and 0.5 takes their geometric mean, the square root of 2, not the
  // average of 1.5. At 1280 x 720 both ratios are 2/3, so match makes no difference.
  for (const Case& k : cases) {
    canvasComponent->matchWidthOrHeight = k.match;
    EXPECT_NEAR(canvasComponent->scaleFactor(k.screen), k.scale, 1e-4f) << k.screen.x << "x" << k.screen.y;
  }
}

TEST_F(RectLayout, StretchedElementsMeasureTheScreenBeforeTheFirstLayout) {
  // Lists measure their view when they wake, before any frame has laid the canvas out.
  GameObject* c = canvas();
  GameObject* view = engine.createObject("View", &c->transform());
  RectTransform& rt = RectTransform::of(*view);
  rt.setAnchors(Vec2(0), Vec2(1, 0.5f));
  rt.sizeDelta = Vec2(-100, 0);
  // No frame has run, so the size must be worked out on demand: 1920 - 100 = 1820 wide, and half
  // of 1080 = 540 high.
  EXPECT_EQ(rt.rect().size(), Vec2(1820, 540));
}

TEST_F(RectLayout, ElementAnchoredToAnEdgeFollowsItWhenTheWindowWidens) {
  GameObject* c = canvas();
  GameObject* badge = engine.createObject("Badge", &c->transform());
  RectTransform& rt = RectTransform::of(*badge);
  rt.setAnchors(Vec2(1), Vec2(1));
  rt.pivot = Vec2(1);
  rt.sizeDelta = Vec2(100);
  rt.setAnchoredPosition(Vec2(-10, -10));
  frame();
  ui.setScreenSize(Vec2(2560, 1080));
  frame();
  // The width ratio is 4/3 and the height ratio 1, so the scale depends on the canvas's match
  // setting and is asked for here; a match of 0.5 would give about 1.155.
  float scale = c->getComponent<Canvas>()->scaleFactor(Vec2(2560, 1080));
  Vec3 corners[4];
  rt.worldCorners(corners);
  // Corner 2 is the top right one. The inset of 10 is in canvas units, so on screen it grows with
  // the scale.
  expectNear(Vec2(corners[2]), Vec2(2560, 1080) - Vec2(10) * scale, "top right corner on screen");
  expectNear(rt.anchoredPosition(), Vec2(-10, -10), "anchored position kept");
}

TEST_F(RectLayout, MovingTheTransformMovesTheAnchoredPosition) {
  GameObject* c = canvas();
  GameObject* parent = element(c, "Parent", Vec2(0), Vec2(400, 200));
  GameObject* tip = engine.createObject("Tip", &parent->transform());
  RectTransform& rt = RectTransform::of(*tip);
  rt.setAnchors(Vec2(0), Vec2(0));  // anchored at the parent's bottom left
  // The layout places the element once, so the move below has to win over a position that the
  // layout has already written.
  frame();
  tip->transform().setLocalPosition(Vec3(-1844, 30, 0));  // as game code and tweens do
  // The anchor is at (-200, -100) from the parent's pivot, so local (-1844, 30) means anchored
  // (-1644, 130). The value must follow the transform at once, without waiting for a frame.
  expectNear(rt.anchoredPosition(), Vec2(-1844 + 200, 30 + 100), "read before layout");
  frame();
  expectNear(Vec2(tip->transform().localPosition()), Vec2(-1844, 30), "kept by the layout");
  expectNear(rt.anchoredPosition(), Vec2(-1644, 130), "read after layout");
}

TEST_F(RectLayout, CopyMovedBeforeItsFirstLayoutKeepsTheMove) {
  GameObject* c = canvas();
  GameObject* star = element(c, "Star", Vec2(300, 200), Vec2(50));
  // Inactive during the frame, so the star is copied as a template that the layout has passed
  // over.
  star->setActive(false);
  frame();
  GameObject* copy = engine.instantiate(*star, &c->transform());
  copy->setActive(true);
  // The copy starts with the star's anchored position of (300, 200). Its first layout must take
  // this move as the newer wish instead of putting it back there.
  copy->transform().setLocalPosition(Vec3(0));
  frame();
  expectNear(Vec2(copy->transform().localPosition()), Vec2(0), "copy");
  expectNear(Vec2(star->transform().localPosition()), Vec2(300, 200), "original");
}

TEST_F(RectLayout, CanvasUnderATurnedRigStillCoversTheScreen) {
  // The hunt canvas is a child of the weapon rig, which the player turns.
  GameObject* rig = engine.createObject("Rig");
  rig->transform().setPosition(Vec3(5, 1, -3));
  rig->transform().setEulerAngles(Vec3(10, 30, 0));
  GameObject* c = engine.createObject("Hud", &rig->transform());
  // The result is dropped: the call is made for what it does to the object before the canvas is
  // added.
  RectTransform::of(*c);
  c->addComponent<Canvas>();
  GameObject* star = image(c, "Star", Vec2(100, -50), Vec2(40));
  listen(star);
  frame();
  rig->transform().setEulerAngles(Vec3(0, 75, 0));  // turned again since the last layout
  // The element must be hit where the screen shows it, whatever the rig's rotation, so neither the
  // old nor the new turn may enter into the hit test.
  tap(Vec2(100, -50));
  EXPECT_THAT(take(), ::testing::ElementsAre("Star:down", "Star:up", "Star:click"));
  // 960 + 100 and 540 - 50, with nothing of the rig's position or rotation in it.
  expectNear(Vec2(star->transform().position()), Vec2(1060, 490), "world position in screen pixels");
}

TEST_F(RectLayout, LayoutGroupsPlaceTheirChildren) {
  struct Case {
    const char* group;
    std::vector<Vec2> expectedCentres;  // in the group's space (its pivot at the centre)
  };
  // A 400 x 300 group, padding 10 left and 20 top, three 100 x 50 children, spacing 5.
  const Case cases[] = {
      {"row", {Vec2(-140, 105), Vec2(-35, 105), Vec2(70, 105)}},
      {"column", {Vec2(-140, 105), Vec2(-140, 50), Vec2(-140, -5)}},
      {"grid", {Vec2(-140, 105), Vec2(-35, 105), Vec2(70, 105)}},
      {"grid of two columns", {Vec2(-140, 105), Vec2(-35, 105), Vec2(-140, 50)}},
  };
  GameObject* c = canvas();
  for (const Case& k : cases) {
    GameObject* g = element(c, k.group, Vec2(0), Vec2(400, 300));
    std::string name = k.group;
    LayoutGroup* group = nullptr;
    if (name == "row") {
      auto* h = g->addComponent<HorizontalLayoutGroup>();
      h->spacing = 5;
      group = h;
    } else if (name == "column") {
      auto* v = g->addComponent<VerticalLayoutGroup>();
      v->spacing = 5;
      group = v;
    } else {
      auto* grid = g->addComponent<GridLayoutGroup>();
      grid->cellSize = Vec2(100, 50);
      grid->spacing = Vec2(5);
      if (name == "grid of two columns") {
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 2;
      }
      group = grid;
    }
    // The first component is the left padding and the third the top one.
    group->padding = Vec4(10, 0, 20, 0);
    std::vector<GameObject*> children;
    // All children ask for the same place, so any difference in position comes from the group.
    for (int i = 0; i < 3; ++i) children.push_back(element(g, "c" + std::to_string(i), Vec2(0), Vec2(100, 50)));
    element(g, "hidden", Vec2(0), Vec2(100, 50))->setActive(false);  // inactive children take no place
    frame();
    for (size_t i = 0; i < children.size(); ++i)
      expectNear(Vec2(children[i]->transform().localPosition()), k.expectedCentres[i],
                 name + " child " + std::to_string(i));
    // Takes this group out of the layout before the next case puts its own in the same spot.
    g->setActive(false);
  }
}

}  // namespace
}  // namespace ws::test
