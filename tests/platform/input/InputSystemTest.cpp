/*
 * Drives the input system frame by frame and checks what a game polling it would read. Input comes
 * in by two routes: the scripted source, which plays queued gestures out over several frames, and
 * submit(), which hands over single events for the next frame. State changes only when the engine
 * steps, and the down and up flags last one frame, so the number of frame() calls between two
 * checks matters. The last two tests cover the coordinate and key name helpers without an engine.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScreenCoords.h"
#include "platform/scene/Engine.h"
#include "EngineWith.h"

namespace ws {
namespace {

// A fixed step, so that the ramp of the smoothed axes can be worked out exactly.
constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
 protected:
  EngineWith<InputSystem> engine;
  InputSystem& input = engine.system<InputSystem>();

  void frame() { engine.step(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
};

TEST_F(InputTest, ScriptedPressDragReleaseIsTouchZeroWithItsDeltas) {
  // The script takes five frames: the press, three moves and the release. On the sixth the touch
  // is gone.
  input.scripted().press({100, 200}).dragBy({30, -60}, 3).release();
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.getTouch(0).position, Vec2(100, 200));
  EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(0));
  EXPECT_TRUE(input.getMouseButtonDown(0));
  EXPECT_TRUE(input.getMouseButton(0));
  for (int i = 1; i <= 3; ++i) {
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved) << "drag frame " << i;
    // The drag is split evenly over its frames: (30, -60) / 3 = (10, -20) for each.
    EXPECT_NEAR(input.getTouch(0).deltaPosition.x, 10, 1e-4);
    EXPECT_NEAR(input.getTouch(0).deltaPosition.y, -20, 1e-4);
    EXPECT_FALSE(input.getMouseButtonDown(0));
  }
  EXPECT_NEAR(input.mousePosition().x, 130, 1e-4);
  EXPECT_NEAR(input.mousePosition().y, 140, 1e-4);
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  // A released touch stays in the list for one more frame as Ended, so that a game polling touches
  // can see it end.
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(0));
  EXPECT_TRUE(input.getMouseButtonUp(0));
  EXPECT_FALSE(input.getMouseButton(0));
  frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.getMouseButtonUp(0));
  EXPECT_TRUE(input.scripted().idle());
}

TEST_F(InputTest, AHeldStillFingerIsStationaryAndTheMouseAxesFollowTheDelta) {
  // The press is frame 1, the wait frames 2 and 3, the drag frame 4. The checks below read frames
  // 2 and 4.
  input.scripted().press({50, 50}).wait(2).dragBy({20, 10}, 1);
  frame();
  frame();
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0);
  frame();
  frame();
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
  // The mouse axes are the frame's pointer movement times a scale. getAxis gives it at once,
  // without the ramp that the key axes go through.
  EXPECT_FLOAT_EQ(input.getAxisRaw("Mouse X"), 20 * InputSystem::kMouseAxisScale);
  EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 10 * InputSystem::kMouseAxisScale);
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenOnTwoFrames) {
  // A quick click can deliver both events between two frames. The release is put off to the next
  // frame, so the button reads as held for one frame and is not missed by polling.
  input.submit(InputEvent::pointerDown({10, 10}));
  input.submit(InputEvent::pointerUp({10, 10}));
  input.submit(InputEvent::keyDown(Key::Space));
  frame();
  EXPECT_TRUE(input.getMouseButtonDown(0));
  EXPECT_FALSE(input.getMouseButtonUp(0));
  EXPECT_FALSE(input.getKey(Key::Space)) << "events after the deferred one keep their order";
  frame();
  EXPECT_TRUE(input.getMouseButtonUp(0));
  EXPECT_TRUE(input.getKeyDown(Key::Space));
}

TEST_F(InputTest, RealTouchesAreUsedAndTheirFirstFingerIsThePrimaryButton) {
  // The finger ids are neither 0 nor in step with the list index, which shows that getTouch goes
  // by position in the list and fingerId is carried along.
  input.submit(InputEvent::touchDown(7, {300, 400}));
  input.submit(InputEvent::touchDown(8, {600, 100}));
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_TRUE(input.touchSupported());
  EXPECT_EQ(input.getTouch(0).fingerId, 7);
  EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Began);
  EXPECT_TRUE(input.getMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), Vec2(300, 400));
  // The move and the release arrive in the same frame. The touch ends, but its delta still holds
  // the movement: 610 - 600 = 10.
  input.submit(InputEvent::touchMove(8, {610, 100}));
  input.submit(InputEvent::touchUp(8, {610, 100}));
  frame();
  EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(input.getTouch(1).deltaPosition, Vec2(10, 0));
  EXPECT_TRUE(input.getMouseButton(0)) << "the second finger does not release the primary button";
  EXPECT_EQ(input.mousePosition(), Vec2(300, 400));
  // Finger 8 was listed as Ended on the frame before and drops out now, which leaves finger 7
  // alone.
  frame();
  EXPECT_EQ(input.touchCount(), 1);
}

struct AxisCase {
  std::vector<Key> held;
  const char* axis;
  float raw;
};

class KeyAxisTest : public InputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(KeyAxisTest, RawAxisFromHeldKeys) {
  // All the keys go down in the same frame, so the raw axis is read from the full set.
  for (Key k : GetParam().held) input.submit(InputEvent::keyDown(k));
  frame();
  EXPECT_FLOAT_EQ(input.getAxisRaw(GetParam().axis), GetParam().raw);
}

// Opposite keys cancel out: A and D together give -1 + 1 = 0. The row with W on Horizontal shows
// that a key moves only its own axis.
INSTANTIATE_TEST_SUITE_P(Keys, KeyAxisTest,
                         ::testing::Values(AxisCase{{}, "Horizontal", 0}, AxisCase{{Key::D}, "Horizontal", 1},
                                           AxisCase{{Key::A}, "Horizontal", -1},
                                           AxisCase{{Key::LeftArrow}, "Horizontal", -1},
                                           AxisCase{{Key::A, Key::D}, "Horizontal", 0},
                                           AxisCase{{Key::W}, "Vertical", 1}, AxisCase{{Key::DownArrow}, "Vertical", -1},
                                           AxisCase{{Key::W}, "Horizontal", 0}, AxisCase{{Key::LeftShift}, "Fire3", 1},
                                           AxisCase{{Key::Space}, "Jump", 1}));

TEST_F(InputTest, SmoothedAxisRampsAndSnapsThroughZeroOnReversal) {
  input.submit(InputEvent::keyDown(Key::D));
  frame();
  // The axis climbs by 3 per second, so the first frame gives 3 / 60 = 0.05.
  EXPECT_NEAR(input.getAxis("Horizontal"), 3 * kFrame, 1e-5);
  // Full deflection takes 20 frames at 0.05 each. The further frames show that it stops at 1.
  frames(30);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1);
  input.submit(InputEvent::keyUp(Key::D));
  input.submit(InputEvent::keyDown(Key::A));
  frame();
  // The axis was at 1. It drops to 0 and then takes one step, giving -0.05; without the drop it
  // would still be near 0.95.
  EXPECT_NEAR(input.getAxis("Horizontal"), -3 * kFrame, 1e-5) << "reversing starts again from zero";
  input.submit(InputEvent::keyUp(Key::A));
  frame();
  // From -0.05 one frame is enough to get back, and it stops at zero without swinging to the other
  // side.
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);
}

TEST_F(InputTest, ButtonsGoDownHeldAndUpOnTheirFrames) {
  // Space goes down on frame 1, is held on frame 2 and comes up on frame 3. Only then does the
  // second tap start, with LeftShift down on frame 4 and up on frame 5.
  input.scripted().tapKey(Key::Space, 2).tapKey(Key::LeftShift, 1);
  frame();
  EXPECT_TRUE(input.getButtonDown("Jump"));
  EXPECT_TRUE(input.getButton("Jump"));
  frame();
  EXPECT_FALSE(input.getButtonDown("Jump"));
  EXPECT_TRUE(input.getButton("Jump"));
  frame();
  EXPECT_TRUE(input.getButtonUp("Jump"));
  EXPECT_FALSE(input.getButton("Jump"));
  frame();
  EXPECT_TRUE(input.getButtonDown("Fire3"));
  EXPECT_TRUE(input.getKeyDown(Key::LeftShift));
  frame();
  EXPECT_TRUE(input.getButtonUp("Fire3"));
}

TEST_F(InputTest, MiddleMouseButtonIsFire3) {
  // Button 2 is the middle one, and Fire3 answers to it as well as to LeftShift.
  input.scripted().press({1, 1}, 2);
  frame();
  EXPECT_TRUE(input.getButtonDown("Fire3"));
  EXPECT_EQ(input.touchCount(), 0) << "only the primary button is a touch";
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsReportedOnce) {
  // Capture has to start before the first read, as a name is reported only once. The axis and the
  // button lookup share that one report.
  Log::startCapture();
  EXPECT_EQ(input.getAxis("Strafe"), 0);
  EXPECT_FALSE(input.getButton("Strafe"));
  auto lines = Log::captured();
  Log::stopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Strafe"), std::string::npos);
}

TEST_F(InputTest, AHiddenCursorShowsOverTheInterface) {
  input.setCursorVisible(false);
  input.setCursorLockState(CursorLockMode::Locked);
  frame();
  EXPECT_FALSE(input.cursorShown());
  // No frame is stepped before the next check, so cursorShown follows this flag at once. The lock
  // state stays as the game set it; only the visibility is overridden.
  input.setPointerOverInteractive(true);
  EXPECT_TRUE(input.cursorShown());
  EXPECT_EQ(input.cursorLockState(), CursorLockMode::Locked);
}

TEST(ScreenCoordsTest, BottomLeftAndTopLeftRoundTrip) {
  Vec2 p(123, 40);
  Vec2 top = ScreenCoords::toTopLeft(p, 1080);
  // y is taken from the screen height: 1080 - 40 = 1040. The same subtraction leads back, 1080 -
  // 1040 = 40.
  EXPECT_EQ(top, Vec2(123, 1040));
  EXPECT_EQ(ScreenCoords::toBottomLeft(top, 1080), p);
  // A movement has no origin, so only the sign of y flips and no height is needed.
  EXPECT_EQ(ScreenCoords::deltaToTopLeft({5, 7}), Vec2(5, -7));
}

TEST(KeyNamesTest, EveryKeyNameReadsBack) {
  // Walks the enum by value from A up to Count, so a key added in between is covered without a
  // change here and fails if its name does not read back as the same key.
  for (int i = static_cast<int>(Key::A); i < static_cast<int>(Key::Count); ++i) {
    Key k = static_cast<Key>(i);
    EXPECT_EQ(KeyNames::fromName(KeyNames::name(k)), k) << KeyNames::name(k);
  }
  EXPECT_EQ(KeyNames::fromName("Left Shift"), Key::LeftShift);
  // An unknown name gives None, so a caller can tell it from a real key.
  EXPECT_EQ(KeyNames::fromName("nope"), Key::None);
}

}  // namespace
}  // namespace ws
