#pragma once
// A game controller played as the finger, so the game hears it as it hears the mouse: the left
// trigger presses (raises the scope), the right stick moves the pointer (a drag that turns the
// view while pressed), the right trigger lifts (fires). Letting the left trigger go without
// firing takes the press back, as the right mouse button does; A clicks, Start is Escape. The
// left shoulder button is the left Shift key (held), the right one the Z key.
#include <array>
#include <vector>

#include "platform/input/InputEvent.h"

namespace ws {

class GamepadMapper {
 public:
  enum Axis { LeftX = 0, LeftY = 1, RightX = 2, RightY = 3, LeftTrigger = 4, RightTrigger = 5 };
  enum Button { A = 0, Start = 6, LeftShoulder = 9, RightShoulder = 10 };
  static constexpr float kStickSpeed = 900;  // pointer pixels per second at full tilt
  static constexpr float kDeadZone = 0.2f;

  // Turns one controller event into pointer and key events for the next frame.
  void take(const InputEvent& e, Vec2 pointer, std::vector<InputEvent>& out);
  // Once a frame: events that wait for a later frame than the one that caused them.
  void frame(Vec2 pointer, std::vector<InputEvent>& out);
  // How far the right stick moves the pointer over `dt` seconds (y up).
  Vec2 stickMove(float dt) const;

 private:
  std::array<float, 6> axes_{};
  bool pressing_ = false;
  int liftAfter_ = 0;  // frames until a taken-back press lifts
};

}  // namespace ws
