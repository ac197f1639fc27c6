/*
 * Feeds its drags into TouchMove as steps of length speed, so the drag's direction counts and its
 * size does not. A zero drag is skipped because it has no direction and would divide by zero.
 */
#include "weapons/TouchMove2.h"

#include "weapons/TouchMove.h"

namespace ws {

TouchMove2* TouchMove2::_instance = nullptr;

void TouchMove2::awake() { _instance = this; }

void TouchMove2::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

void TouchMove2::onPointerDown(PointerEventData&) { IsPress = true; }

void TouchMove2::onPointerUp(PointerEventData&) { IsPress = false; }

void TouchMove2::onDrag(PointerEventData& e) {
  m_PreviousTouchPos = e.delta;
  const float length = glm::length(e.delta);
  if (TouchMove::_instance && length > 0) TouchMove::_instance->m_PreviousTouchPos = e.delta / length * speed;
}

}  // namespace ws
