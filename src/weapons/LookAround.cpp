#include "weapons/LookAround.h"

#include "platform/input/InputSystem.h"

namespace ws {

namespace {
constexpr int kMiddleButton = 2;

float keyAxis(const InputSystem& input, Key negative, Key positive) {
  return (input.getKey(positive) ? 1.0f : 0.0f) - (input.getKey(negative) ? 1.0f : 0.0f);
}
}  // namespace

Vec2 LookAround::Turn(const InputSystem& input, float dt) {
  Vec2 turn(keyAxis(input, Key::LeftArrow, Key::RightArrow) * kKeyYawSpeed * dt,
            keyAxis(input, Key::DownArrow, Key::UpArrow) * kKeyPitchSpeed * dt);
  // The press that starts a drag moves nothing; the pointer's own movement while held does.
  if (input.getMouseButton(kMiddleButton) && !input.getMouseButtonDown(kMiddleButton))
    turn += input.mouseDelta() * kDragPerPixel;
  return turn;
}

}  // namespace ws
