#include "weapons/TouchMove.h"

namespace ws {

TouchMove* TouchMove::_instance = nullptr;

void TouchMove::awake() { _instance = this; }

void TouchMove::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

void TouchMove::onPointerDown(PointerEventData&) {
  IsPress = true;
  IsPressUp = false;
}

void TouchMove::onPointerUp(PointerEventData&) {
  IsPress = false;
  IsPressUp = true;
}

void TouchMove::onDrag(PointerEventData& e) { m_PreviousTouchPos = e.delta * speed; }

void TouchMove::onEndDrag(PointerEventData&) { Setm_PreviousTouchPos(); }

}  // namespace ws
