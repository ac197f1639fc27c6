#pragma once
// Turning the view on a desktop without the finger: the arrow keys, or a drag with the middle
// mouse button. Neither touches the finger's flags, so no shot is armed or fired; the left and
// right buttons keep their meanings. Read by the first-person controller each frame.
#include "platform/core/Math.h"

namespace ws {

class InputSystem;

class LookAround {
 public:
  static constexpr float kKeyYawSpeed = 75;    // degrees a second with an arrow held, at sensitivity 1
  static constexpr float kKeyPitchSpeed = 45;
  static constexpr float kDragPerPixel = 0.12f;  // degrees a pixel of middle-button drag, at sensitivity 1

  // Degrees to turn this frame: x about the up axis (right positive), y the pitch (up positive),
  // before sensitivity; `dt` seconds since the last frame.
  static Vec2 Turn(const InputSystem& input, float dt);
};

}  // namespace ws
