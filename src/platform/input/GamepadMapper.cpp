#include "platform/input/GamepadMapper.h"

#include <cmath>

namespace ws {

namespace {
constexpr float kPressed = 0.5f, kLetGo = 0.3f;
float deadZoned(float v) { return std::abs(v) < GamepadMapper::kDeadZone ? 0.0f : v; }
}  // namespace

void GamepadMapper::take(const InputEvent& e, Vec2 pointer, std::vector<InputEvent>& out) {
  if (e.kind == InputEvent::Kind::GamepadAxis) {
    if (e.button < 0 || e.button >= static_cast<int>(axes_.size())) return;
    const float before = axes_[static_cast<size_t>(e.button)];
    const float now = e.scroll.x;
    axes_[static_cast<size_t>(e.button)] = now;
    if (e.button == LeftTrigger && before <= kPressed && now > kPressed && !pressing_) {
      pressing_ = true;
      out.push_back(InputEvent::pointerDown(pointer, 0));
    } else if (e.button == RightTrigger && before <= kPressed && now > kPressed && pressing_) {
      pressing_ = false;
      out.push_back(InputEvent::pointerUp(pointer, 0));
    } else if (e.button == LeftTrigger && before >= kLetGo && now < kLetGo && pressing_) {
      // Let go without firing: the secondary button takes the shot back, then the finger lifts.
      pressing_ = false;
      out.push_back(InputEvent::pointerDown(pointer, 1));
      liftAfter_ = 2;
    }
    return;
  }
  const bool down = e.kind == InputEvent::Kind::GamepadDown;
  if (e.button == A) out.push_back(down ? InputEvent::pointerDown(pointer, 0) : InputEvent::pointerUp(pointer, 0));
  if (e.button == Start) out.push_back(down ? InputEvent::keyDown(Key::Escape) : InputEvent::keyUp(Key::Escape));
  if (e.button == LeftShoulder) out.push_back(down ? InputEvent::keyDown(Key::LeftShift) : InputEvent::keyUp(Key::LeftShift));
  if (e.button == RightShoulder) out.push_back(down ? InputEvent::keyDown(Key::Z) : InputEvent::keyUp(Key::Z));
}

void GamepadMapper::frame(Vec2 pointer, std::vector<InputEvent>& out) {
  // The finger lifts a frame after the take-back has been seen, so the lift fires nothing.
  if (liftAfter_ == 0 || --liftAfter_ > 0) return;
  out.push_back(InputEvent::pointerUp(pointer, 0));
  out.push_back(InputEvent::pointerUp(pointer, 1));
}

Vec2 GamepadMapper::stickMove(float dt) const {
  // The controller's y grows downwards; the screen's upwards.
  return Vec2(deadZoned(axes_[RightX]), -deadZoned(axes_[RightY])) * kStickSpeed * dt;
}

}  // namespace ws
