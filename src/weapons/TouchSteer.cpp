/*
 * Each drag keeps its raw step and hands TouchMove the same step rescaled to length `speed`: at
 * 0.5, a step of (3, 4) becomes (0.3, 0.4). A zero-length step hands over nothing, so nothing is
 * divided by zero.
 */
#include "weapons/TouchSteer.h"

#include "weapons/TouchMove.h"

namespace ws {

EngineSlot<TouchSteer> TouchSteer::_instance;

void TouchSteer::awake() { _instance = this; }

void TouchSteer::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

void TouchSteer::onPointerDown(PointerEventData&) { IsPress = true; }

void TouchSteer::onPointerUp(PointerEventData&) { IsPress = false; }

void TouchSteer::onDrag(PointerEventData& e) {
  m_PreviousTouchPos = e.delta;
  const float length = glm::length(e.delta);
  if (TouchMove::_instance && length > 0) TouchMove::_instance->m_PreviousTouchPos = e.delta / length * speed;
}

}  // namespace ws
