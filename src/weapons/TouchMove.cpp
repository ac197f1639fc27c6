#include "weapons/TouchMove.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"

namespace ws {

EngineSlot<TouchMove> TouchMove::_instance;

void TouchMove::awake() { _instance = this; }

void TouchMove::onDestroy() {
  // The test keeps a surface destroyed late from unregistering another one that has since taken
  // its place.
  if (_instance == this) _instance = nullptr;
}

void TouchMove::update() {
  // Whatever the surface says of the device, a mouse's right button or a key may be there (a
  // phone has neither, so there nothing changes): they take back the shot being aimed.
  if (!IsPress) return;
  InputSystem* input = engine().findSystem<InputSystem>();
  if (input && (input->getMouseButtonDown(1) || input->getKeyDown(Key::Escape))) CancelPress();
}

void TouchMove::CancelPress() {
  IsPress = false;
  IsPressUp = false;
  cancelled_ = true;
  Setm_PreviousTouchPos();
}

// One finger aims and fires: while it is down, another finger's press, drag and lift do nothing.
bool TouchMove::othersFinger(const PointerEventData& e) const { return finger_ >= 0 && e.pointerId != finger_; }

void TouchMove::onPointerDown(PointerEventData& e) {
  if (othersFinger(e)) return;
  finger_ = e.pointerId;
  IsPress = true;
  IsPressUp = false;
  cancelled_ = false;
}

void TouchMove::onPointerUp(PointerEventData& e) {
  if (othersFinger(e)) return;
  finger_ = -1;
  IsPress = false;
  IsPressUp = !cancelled_;
  cancelled_ = false;
}

void TouchMove::onDrag(PointerEventData& e) {
  if (!othersFinger(e)) m_PreviousTouchPos = e.delta * speed;
}

void TouchMove::onEndDrag(PointerEventData& e) {
  if (!othersFinger(e)) Setm_PreviousTouchPos();
}

}  // namespace ws
