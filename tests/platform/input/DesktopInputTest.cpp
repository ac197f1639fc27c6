/*
 * Checks how SDL events turn into the state the input system reports. Each window test pushes
 * events, steps the engine once so that they are drained and applied, then reads the keys, touches
 * and pointer. Mouse positions start as pixels from the top left and finger positions as fractions
 * of the window, and both must come out as pixels from the bottom left. The scancode table is
 * tested directly, without a window.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputSource.h"
#include "platform/scene/Engine.h"
#include "EngineWith.h"

namespace ws {
namespace {

// The desktop's events through SDL's queue, on an offscreen SDL window (no display needed).
class DesktopInputTest : public ::testing::Test {
 protected:
  EngineWith<InputSystem> engine;
  // Has to be declared after engine: members are initialised in order of declaration, and this
  // reference is taken from the engine.
  InputSystem& input = engine.system<InputSystem>();
  SDL_Window* window = nullptr;

  void SetUp() override {
    // The driver is chosen when the video subsystem starts, so the hint must come first. Override
    // priority makes it win over an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL's offscreen video does not start: " << SDL_GetError();
    // The expected positions below are worked out from this size of 200 by 100.
    window = SDL_CreateWindow("input", 0, 0, 200, 100, 0);
    if (!window) GTEST_SKIP() << "no offscreen SDL window: " << SDL_GetError();
  }
  // Runs even when SetUp skipped the test, so window may still be null. The window goes before the
  // subsystem that owns it.
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // SDL copies the event into its queue, so the address of this by-value parameter need not
  // outlive the call.
  void push(SDL_Event e) { SDL_PushEvent(&e); }
  SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
};

TEST_F(DesktopInputTest, MouseClicksBecomeTouchZeroWithTheOriginAtTheBottomLeft) {
  push(mouseButton(SDL_MOUSEBUTTONDOWN, 30, 10));  // 10 pixels below the top edge
  engine.step(1.0f / 60);
  EXPECT_TRUE(input.getMouseButtonDown(0));
  // SDL counts y down from the top: 100 - 10 = 90.
  EXPECT_EQ(input.mousePosition(), Vec2(30, 90));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
  push(mouseButton(SDL_MOUSEBUTTONUP, 30, 10));
  engine.step(1.0f / 60);
  EXPECT_TRUE(input.getMouseButtonUp(0));
}

TEST_F(DesktopInputTest, KeysArriveByTheirPlaceOnTheKeyboardAndRepeatsAreIgnored) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  // Only the scancode is set and the layout's keycode stays 0, so W can be recognised by its
  // position alone.
  e.key.keysym.scancode = SDL_SCANCODE_W;
  push(e);
  engine.step(1.0f / 60);
  EXPECT_TRUE(input.getKeyDown(Key::W));
  EXPECT_FLOAT_EQ(input.getAxisRaw("Vertical"), 1);
  e.key.repeat = 1;
  push(e);
  engine.step(1.0f / 60);
  EXPECT_FALSE(input.getKeyDown(Key::W)) << "a held key's repeats are not new presses";
  EXPECT_TRUE(input.getKey(Key::W));
}

TEST_F(DesktopInputTest, FingersUseNormalisedWindowPositions) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 3;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  e.tfinger.windowID = SDL_GetWindowID(window);
  push(e);
  engine.step(1.0f / 60);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.getTouch(0).fingerId, 3);
  EXPECT_NEAR(input.getTouch(0).position.x, 100, 1e-3);
  // x is 0.5 * 200 = 100. y is flipped: (1 - 0.25) * 100 = 75.
  EXPECT_NEAR(input.getTouch(0).position.y, 75, 1e-3);
}

TEST(KeyMapTest, LettersDigitsAndFunctionKeysMap) {
  EXPECT_EQ(SdlInputSource::keyFromScancode(SDL_SCANCODE_A), Key::A);
  EXPECT_EQ(SdlInputSource::keyFromScancode(SDL_SCANCODE_Z), Key::Z);
  EXPECT_EQ(SdlInputSource::keyFromScancode(SDL_SCANCODE_1), Key::Alpha1);
  // SDL orders the digit scancodes 1 to 9 and then 0, so 0 does not sit just before 1 and needs
  // its own check.
  EXPECT_EQ(SdlInputSource::keyFromScancode(SDL_SCANCODE_0), Key::Alpha0);
  EXPECT_EQ(SdlInputSource::keyFromScancode(SDL_SCANCODE_F11), Key::F11);
  EXPECT_EQ(SdlInputSource::keyFromScancode(SDL_SCANCODE_LSHIFT), Key::LeftShift);
  // The keypad digits are not taken for the digit row: this one maps to no key.
  EXPECT_EQ(SdlInputSource::keyFromScancode(SDL_SCANCODE_KP_5), Key::None);
}

}  // namespace
}  // namespace ws
