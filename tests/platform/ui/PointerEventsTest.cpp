/*
 * Feeds pointer presses, moves and releases through the event system and checks which elements
 * hear of them, and in what order. Elements passed to listen write "Name:event" strings to a log,
 * which take returns and empties, so each comparison covers what happened since the last one.
 * Positions are canvas units from the centre with y up, and screen turns them into the pixels that
 * the event system works in. Enter and exit are logged just for elements listened to with the
 * extra true argument.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"

namespace ws::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PointerEvents = UiFixture;

TEST_F(PointerEvents, TopmostElementTakesTheClick) {
  // Later siblings draw over earlier ones; a canvas of higher sorting order over both.
  GameObject* low = canvas("Low", 0);
  // Back spans -200 to 200 on both axes, Front 0 to 100 in x, and Popup -200 to -100 in x, so
  // Front and Popup both lie over Back and the choice depends on drawing order.
  GameObject* high = canvas("High", 5);
  listen(image(low, "Back", Vec2(0), Vec2(400)));
  listen(image(low, "Front", Vec2(50, 0), Vec2(100)));
  listen(image(high, "Popup", Vec2(-150, 0), Vec2(100)));

  struct Case {
    Vec2 at;
    const char* expected;
  };
  const Case cases[] = {
      {Vec2(50, 0), "Front:click"},     // over both siblings: the later one
      {Vec2(150, 150), "Back:click"},   // only the back one there
      {Vec2(-150, 0), "Popup:click"},   // the canvas of higher order
      {Vec2(600, 0), nullptr},          // nothing there
  };
  for (const Case& c : cases) {
    tap(c.at);
    std::vector<std::string> clicks;
    // A tap also logs down and up; these are dropped so that a case can name its one expected
    // click.
    for (const std::string& e : take())
      if (e.find(":click") != std::string::npos) clicks.push_back(e);
    if (c.expected)
      EXPECT_THAT(clicks, ElementsAre(c.expected)) << c.at.x << "," << c.at.y;
    else
      EXPECT_THAT(clicks, IsEmpty());
  }
}

TEST_F(PointerEvents, CanvasSortingOrderBeatsCreationOrder) {
  GameObject* top = canvas("Top", 10);
  GameObject* bottom = canvas("Bottom", 0);
  // Top is created first, so choosing by creation order, with the later canvas in front, would
  // send the tap to Below.
  listen(image(top, "OnTop", Vec2(0), Vec2(200)));
  listen(image(bottom, "Below", Vec2(0), Vec2(200)));
  tap(Vec2(0));
  EXPECT_THAT(take(), ElementsAre("OnTop:down", "OnTop:up", "OnTop:click"));
}

TEST_F(PointerEvents, GroupThatDoesNotBlockLetsEventsThrough) {
  GameObject* c = canvas();
  listen(image(c, "Under", Vec2(0), Vec2(300)));
  GameObject* overlay = image(c, "Overlay", Vec2(0), Vec2(300));
  listen(overlay);
  auto* group = overlay->addComponent<CanvasGroup>();

  tap(Vec2(0));
  EXPECT_THAT(take(), ElementsAre("Overlay:down", "Overlay:up", "Overlay:click"));
  // Overlay is still drawn on top, but the search for a target now passes through it to the
  // sibling behind.
  group->blocksRaycasts = false;
  tap(Vec2(0));
  EXPECT_THAT(take(), ElementsAre("Under:down", "Under:up", "Under:click"));
  // The pointer still counts as over the interface, because Under is hit where Overlay no longer
  // is.
  EXPECT_TRUE(events.isPointerOverUi());
}

TEST_F(PointerEvents, DragPastThresholdIsNoClick) {
  GameObject* c = canvas();
  listen(image(c, "Pad", Vec2(0), Vec2(600)));

  // Four steps of 10 px: the first reaches the threshold and already drags.
  drag(Vec2(0), Vec2(40, 0), 4);
  // The step that crosses the threshold sends both begin and drag, so four steps give four drags.
  // On release, up comes before end, and the click is left out because a drag took place.
  EXPECT_THAT(take(),
              ElementsAre("Pad:down", "Pad:begin", "Pad:drag", "Pad:drag", "Pad:drag", "Pad:drag", "Pad:up", "Pad:end"));

  // Moving less than the threshold is still a click, and no drag.
  drag(Vec2(0), Vec2(6, 0), 2);
  EXPECT_THAT(take(), ElementsAre("Pad:down", "Pad:up", "Pad:click"));
}

TEST_F(PointerEvents, DragDeltaAndPositionsAreScreenPixelsYUp) {
  // Sums the deltas instead of keeping the last one, so movement lost at the threshold would show
  // up as a total short of 60. The begin event must report where the press started, not where the
  // threshold was crossed.
  struct Probe : Component, IDragHandler, IBeginDragHandler {
    Vec2 press{0}, delta{0}, last{0};
    void onBeginDrag(PointerEventData& e) override { press = e.pressPosition; }
    void onDrag(PointerEventData& e) override {
      delta += e.delta;
      last = e.position;
    }
  };
  GameObject* c = canvas();
  auto* probe = image(c, "Pad", Vec2(0), Vec2(600))->addComponent<Probe>();
  drag(Vec2(0), Vec2(0, 60), 3);
  EXPECT_EQ(probe->press, screen(Vec2(0)));
  EXPECT_EQ(probe->last, screen(Vec2(0, 60)));
  EXPECT_EQ(probe->delta, Vec2(0, 60)) << "upwards is positive y";
}

TEST_F(PointerEvents, ReleaseElsewhereGivesUpButNoClick) {
  GameObject* c = canvas();
  listen(image(c, "A", Vec2(-200, 0), Vec2(100)), true);
  listen(image(c, "B", Vec2(200, 0), Vec2(100)), true);
  events.dragThreshold = 1e6f;  // not a drag, only a press that wandered off
  pointer(Vec2(-200, 0), true);
  pointer(Vec2(200, 0), true);
  pointer(Vec2(200, 0), false);
  // Up goes to A, which took the press, although the pointer is over B by then. The click needs
  // the release to be over the pressed element, so there is none. B's exit follows the release
  // because this pointer does not hover: once lifted, it is over nothing.
  EXPECT_THAT(take(), ElementsAre("A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"));
}

TEST_F(PointerEvents, EventsBubbleToNearestParentWithAHandler) {
  GameObject* c = canvas();
  GameObject* panel = image(c, "Panel", Vec2(0), Vec2(400));
  listen(panel);
  image(panel, "Icon", Vec2(0), Vec2(50));  // no handler of its own
  // The hit lands on Icon, which is drawn above its parent, and each event climbs from there to
  // Panel, the first object with a handler for it.
  tap(Vec2(0));
  EXPECT_THAT(take(), ElementsAre("Panel:down", "Panel:up", "Panel:click"));
}

TEST_F(PointerEvents, MouseHoverEntersAndExitsEachObjectOnce) {
  GameObject* c = canvas();
  GameObject* panel = image(c, "Panel", Vec2(0), Vec2(400));
  listen(panel, true);
  listen(image(panel, "Button", Vec2(100, 0), Vec2(100)), true);
  // A hovering pointer like a mouse, never pressed, so enter and exit are the events to expect.
  // The frame lets the event system take in the new position.
  auto hoverAt = [&](Vec2 at) {
    UiPointer p;
    p.position = screen(at);
    p.hovers = true;
    events.feedPointer(p);
    frame();
  };
  hoverAt(Vec2(-100, 0));
  hoverAt(Vec2(100, 0));   // onto the child: the panel stays entered
  hoverAt(Vec2(-100, 0));  // back to the panel only
  hoverAt(Vec2(900, 0));   // off everything
  // Button spans 50 to 150 in x inside Panel's -200 to 200. Since a parent counts as entered while
  // its child is, Panel has one enter and one exit over the whole path.
  EXPECT_THAT(take(), ElementsAre("Panel:enter", "Button:enter", "Button:exit", "Panel:exit"));
  EXPECT_FALSE(events.isPointerOverUi());
}

TEST_F(PointerEvents, MaskedOutPartsCatchNothing) {
  GameObject* c = canvas();
  GameObject* view = element(c, "View", Vec2(0), Vec2(200));
  view->addComponent<RectMask2D>();
  listen(image(view, "Wide", Vec2(0), Vec2(800, 100)));
  tap(Vec2(50, 0));
  tap(Vec2(300, 0));  // inside the image, outside the view
  // The view cuts at 100 units from the centre, so the tap at 50 lands and the one at 300 is lost,
  // though Wide itself reaches 400.
  EXPECT_THAT(take(), ElementsAre("Wide:down", "Wide:up", "Wide:click"));
}

TEST_F(PointerEvents, ButtonClicksOnlyWhileInteractable) {
  GameObject* c = canvas();
  GameObject* go = image(c, "Play", Vec2(0), Vec2(200));
  auto* button = go->addComponent<Button>();
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  tap(Vec2(0));
  button->interactable = false;
  tap(Vec2(0));
  // The button's own flag is restored first, so the third tap is stopped by the group's flag
  // alone.
  button->interactable = true;
  go->addComponent<CanvasGroup>()->interactable = false;
  tap(Vec2(0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, APressMadeWhileInputIsHeldNeverActsEvenAfterTheHold) {
  listen(image(canvas(), "Button", Vec2(0), Vec2(200)));
  bool covered = true;
  events.holdInputWhile([&covered] { return covered; });
  EXPECT_TRUE(events.inputHeld());
  tap(Vec2(0));
  pointer(Vec2(0), true);  // pressed while held ...
  covered = false;
  // Gives the event system frames in which to ask the condition again and drop the hold before the
  // release arrives.
  frames(2);
  EXPECT_FALSE(events.inputHeld());
  pointer(Vec2(0), false);  // ... and let go after: still nothing
  EXPECT_THAT(take(), IsEmpty());
  tap(Vec2(0));
  EXPECT_THAT(take(), ElementsAre("Button:down", "Button:up", "Button:click"));

  events.holdInputFor(0.5f);
  tap(Vec2(0));
  frames(30);
  tap(Vec2(0));
  EXPECT_THAT(take(), ElementsAre("Button:down", "Button:up", "Button:click")) << "the hold lasts half a second";

  // The condition stays true for good, so the second argument, a limit of one second, is what ends
  // this hold within the 61 frames.
  events.holdInputWhile([] { return true; }, 1);
  frames(61);
  EXPECT_FALSE(events.inputHeld()) << "a hold that is never let go ends at its limit";
}

TEST_F(PointerEvents, DestroyingTheElementInItsHandlerIsSafe) {
  struct SelfDestruct : Component, IPointerDownHandler {
    // The object is destroyed while its own press event is being delivered, so the move and the
    // release that follow must cope with a press target that no longer exists.
    void onPointerDown(PointerEventData&) override { engine().destroy(&gameObject()); }
  };
  GameObject* c = canvas();
  image(c, "Bomb", Vec2(0), Vec2(100))->addComponent<SelfDestruct>();
  pointer(Vec2(0), true);
  pointer(Vec2(30, 0), true);
  pointer(Vec2(30, 0), false);
  EXPECT_EQ(engine.find("Canvas/Bomb"), nullptr);
}

}  // namespace
}  // namespace ws::test
