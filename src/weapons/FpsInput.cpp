/*
 * Turns the configured names into input reads. The two look values come from the touch surface
 * while touch mode is on, which is checked at each call; moving, running and jumping read the
 * input system in either mode.
 */
#include "weapons/FpsInput.h"

#include "platform/input/InputSystem.h"
#include "weapons/TouchMove.h"

namespace ws {

namespace {
bool touchDevice() { return TouchMove::_instance && TouchMove::_instance->ModileEnable; }
}  // namespace

float FpsInput::RotateX(InputSystem& in) const {
  return touchDevice() ? TouchMove::_instance->m_PreviousTouchPos.x : in.getAxisRaw(rotateX);
}

float FpsInput::RotateY(InputSystem& in) const {
  return touchDevice() ? TouchMove::_instance->m_PreviousTouchPos.y : in.getAxisRaw(rotateY);
}

float FpsInput::Move(InputSystem& in) const { return in.getAxisRaw(move); }
float FpsInput::Strafe(InputSystem& in) const { return in.getAxisRaw(strafe); }
bool FpsInput::Run(InputSystem& in) const { return in.getButton(run); }
// Reports the press itself, whereas Run holds for as long as its button is down.
bool FpsInput::Jump(InputSystem& in) const { return in.getButtonDown(jump); }

}  // namespace ws
