#include "weapons/TouchMove.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"

namespace ws {

EngineSlot<TouchMove> TouchMove::_instance;

void TouchMove::awake() { _instance = this; }

void TouchMove::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

void TouchMove::update() {
  // A phone has neither key: there the finger's rule stands as it is.
  if (ModileEnable || !IsPress) return;
  InputSystem* input = engine().findSystem<InputSystem>();
  if (input && (input->getMouseButtonDown(1) || input->getKeyDown(Key::Escape))) CancelPress();
}

void TouchMove::CancelPress() {
  IsPress = false;
  IsPressUp = false;
  cancelled_ = true;
  Setm_PreviousTouchPos();
}

void TouchMove::onPointerDown(PointerEventData&) {
  IsPress = true;
  IsPressUp = false;
  cancelled_ = false;
}

void TouchMove::onPointerUp(PointerEventData&) {
  IsPress = false;
  IsPressUp = !cancelled_;
  cancelled_ = false;
}

void TouchMove::onDrag(PointerEventData& e) { m_PreviousTouchPos = e.delta * speed; }

void TouchMove::onEndDrag(PointerEventData&) { Setm_PreviousTouchPos(); }

}  // namespace ws
