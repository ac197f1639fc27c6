/*
 * Builds small interfaces with the fixture's helpers and compares the quads that buildOverlay
 * fills in with values worked out by hand. A test creates canvases and elements, calls draw and
 * reads position, colour, clip, texture or uv from the list, whose order is the drawing order.
 * Elements are placed in canvas units from the centre with y up, while quads are in window pixels
 * from the top left with y down, so expected y values are flipped. A change to a component shows
 * in the next draw.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace ws::test {
namespace {

// What the interface hands the renderer, checked without any GL.
struct Overlay : UiFixture {
  // The default size gives a canvas scale of 1, so one unit is one pixel and the centre lies at
  // (960, 540). The list is new on each call, so quads kept from an earlier draw don't change.
  OverlayList draw(int w = 1920, int h = 1080) {
    OverlayList out;
    ui.buildOverlay(out, w, h);
    return out;
  }
};

void expectRect(const OverlayQuad& q, Vec2 min, Vec2 max) {
  EXPECT_NEAR(q.min.x, min.x, 1e-3f);
  EXPECT_NEAR(q.min.y, min.y, 1e-3f);
  EXPECT_NEAR(q.max.x, max.x, 1e-3f);
  EXPECT_NEAR(q.max.y, max.y, 1e-3f);
}

TEST_F(Overlay, ImagesBecomeQuadsInWindowPixelsFromTheTopLeft) {
  GameObject* c = canvas();
  image(c, "Badge", Vec2(100, 200), Vec2(100, 50))->getComponent<Image>()->color = Vec4(1, 0, 0, 1);
  OverlayList quads = draw();
  ASSERT_EQ(quads.size(), 1u);
  // The centre goes to x = 960 + 100 = 1060 and y = 540 - 200 = 340; half of 100 x 50 to each side
  // gives 1010 to 1110 and 315 to 365.
  expectRect(quads[0], Vec2(1010, 315), Vec2(1110, 365));
  EXPECT_EQ(quads[0].color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(quads[0].texture, nullptr);
  EXPECT_FALSE(quads[0].rotated);
}

TEST_F(Overlay, ScalesFromTheReferenceResolution) {
  GameObject* c = canvas();
  GameObject* bar = engine.createObject("Bar", &c->transform());
  RectTransform& rt = RectTransform::of(*bar);
  rt.setAnchors(Vec2(0, 1), Vec2(1, 1));
  rt.pivot = Vec2(0.5f, 1);
  rt.sizeDelta = Vec2(0, 108);
  bar->addComponent<Image>();
  OverlayList quads = draw(1280, 720);
  ASSERT_EQ(quads.size(), 1u);
  // 1280 / 1920 and 720 / 1080 are both 2/3, so the height of 108 units becomes 72 pixels, and the
  // stretched anchors with a zero width delta span all 1280.
  expectRect(quads[0], Vec2(0, 0), Vec2(1280, 72));
}

TEST_F(Overlay, DrawsInCanvasOrderThenParentsBeforeChildren) {
  GameObject* top = canvas("Top", 3);
  GameObject* base = canvas("Base", 0);
  // Top is created first but has sorting order 3, so its blue popup must come last; within Base
  // the green child follows its red parent and precedes the yellow sibling.
  image(top, "Popup", Vec2(0), Vec2(10))->getComponent<Image>()->color = Vec4(0, 0, 1, 1);
  GameObject* panel = image(base, "Panel", Vec2(0), Vec2(10));
  panel->getComponent<Image>()->color = Vec4(1, 0, 0, 1);
  image(panel, "Child", Vec2(0), Vec2(10))->getComponent<Image>()->color = Vec4(0, 1, 0, 1);
  image(base, "Sibling", Vec2(0), Vec2(10))->getComponent<Image>()->color = Vec4(1, 1, 0, 1);
  std::vector<Vec4> colours;
  for (const OverlayQuad& q : draw()) colours.push_back(q.color);
  EXPECT_THAT(colours, ::testing::ElementsAre(Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 1), Vec4(1, 1, 0, 1), Vec4(0, 0, 1, 1)));
}

TEST_F(Overlay, CanvasGroupsFadeAndMasksClip) {
  GameObject* c = canvas();
  GameObject* panel = image(c, "Panel", Vec2(0), Vec2(200, 100));
  panel->getComponent<Image>()->color.a = 0.8f;
  auto* group = panel->addComponent<CanvasGroup>();
  group->alpha = 0.5f;
  panel->addComponent<Mask>()->showMaskGraphic = false;
  image(panel, "Wide", Vec2(0), Vec2(1000, 20));

  OverlayList quads = draw();
  ASSERT_EQ(quads.size(), 1u) << "the mask's own graphic is hidden";
  // The group's alpha reaches the child: 1 x 0.5. The panel's 0.8 belongs to its own image and is
  // not inherited, or this would be 0.4.
  EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);
  // The clip holds min x, min y, max x, max y of the 200 x 100 mask around (960, 540). The child
  // is 1000 units wide and depends on it to be cut.
  EXPECT_EQ(quads[0].clip, Vec4(860, 490, 1060, 590));
  panel->getComponent<Mask>()->showMaskGraphic = true;
  quads = draw();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].color.a, 0.4f);
  group->alpha = 0;
  EXPECT_TRUE(draw().empty());
}

TEST_F(Overlay, RadialFillCoversItsShareOfTheImage) {
  struct Case {
    float amount;
    int origin;
    bool clockwise;
    Vec2 quadrantMin, quadrantMax;  // where every strip must lie (window pixels)
  };
  // A 200 x 200 image centred at (960, 540).
  const Case cases[] = {
      {0.25f, 0, true, Vec2(860, 540), Vec2(960, 640)},    // from the bottom towards the left
      {0.25f, 0, false, Vec2(960, 540), Vec2(1060, 640)},  // from the bottom towards the right
      {0.5f, 2, true, Vec2(960, 440), Vec2(1060, 640)},    // from the top: the right half
  };
  GameObject* c = canvas();
  auto* img = image(c, "Hint", Vec2(0), Vec2(200))->getComponent<Image>();
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Radial360;
  for (const Case& k : cases) {
    img->fillAmount = k.amount;
    img->fillOrigin = k.origin;
    img->fillClockwise = k.clockwise;
    // Bounds alone would let missing strips pass, and area alone misplaced ones, so both are
    // checked. A quarter fill must add up to 10000 square pixels, within 400, inside its 100 x 100
    // quadrant.
    float area = 0;
    for (const OverlayQuad& q : draw()) {
      area += (q.max.x - q.min.x) * (q.max.y - q.min.y);
      EXPECT_GE(q.min.x, k.quadrantMin.x - 1e-3f);
      EXPECT_GE(q.min.y, k.quadrantMin.y - 1e-3f);
      EXPECT_LE(q.max.x, k.quadrantMax.x + 1e-3f);
      EXPECT_LE(q.max.y, k.quadrantMax.y + 1e-3f);
      // Each strip samples its own part of the sprite.
      EXPECT_NEAR(q.uvMin.x, (q.min.x - 860) / 200, 1e-4f);
      EXPECT_NEAR(q.uvMin.y, (q.min.y - 440) / 200, 1e-4f);
    }
    EXPECT_NEAR(area, 40000 * k.amount, 40000 * 0.01f) << k.amount << " from " << k.origin;
  }
  img->fillAmount = 0;
  EXPECT_TRUE(draw().empty());
}

TEST_F(Overlay, TextDrawsGlyphsFromTheAtlasInTheirRunColours) {
  GameObject* c = canvas();
  auto* text = element(c, "Score", Vec2(0), Vec2(600, 80))->addComponent<Text>();
  text->fontSize = 40;
  text->text = "<color=#FF0000>12</color> / 40 猎";
  OverlayList quads = draw();
  // The spaces advance the pen but give no quads, so index 2 below is the slash, the first glyph
  // after the closing tag.
  ASSERT_EQ(quads.size(), 6u) << "1 2 / 4 0 and a box for the missing character";
  for (const OverlayQuad& q : quads) {
    EXPECT_EQ(q.texture, ui.atlas().texture());
    EXPECT_LE(q.uvMax.x, 1.0f);
    EXPECT_LE(q.uvMax.y, 1.0f);
  }
  EXPECT_EQ(quads[0].color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(quads[2].color, Vec4(1));
  EXPECT_LT(quads[0].max.x, quads[1].min.x + 1) << "left to right";
  EXPECT_GE(quads[0].min.x, 960 - 300 - 1) << "inside the rectangle's left edge";
  // Pixels of the atlas hold the glyph coverage in alpha.
  const auto& px = ui.atlas().texture()->pixels();
  bool covered = false;
  // Pixels are four bytes with alpha last, hence the start at 3 and the step of 4; one strongly
  // covered pixel is enough.
  for (size_t i = 3; i < px.size() && !covered; i += 4) covered = px[i] > 200;
  EXPECT_TRUE(covered);
}

TEST_F(Overlay, RotatedElementsAndRawImagesKeepTheirCorners) {
  GameObject* c = canvas();
  GameObject* go = element(c, "Preview", Vec2(0), Vec2(200, 100));
  auto* raw = go->addComponent<RawImage>();
  raw->texture = Texture::renderTarget(64, 32, "preview");
  go->transform().setLocalEulerAngles(Vec3(0, 0, 90));
  OverlayList quads = draw();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_TRUE(quads[0].rotated);
  EXPECT_EQ(quads[0].texture, raw->texture);
  // After a quarter turn the 200 x 100 element spans 100 across and 200 down.
  EXPECT_NEAR(quads[0].max.x - quads[0].min.x, 100, 1e-3f);
  EXPECT_NEAR(quads[0].max.y - quads[0].min.y, 200, 1e-3f);
}

}  // namespace
}  // namespace ws::test
