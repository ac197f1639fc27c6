#pragma once
// A second, optional drag surface: its drag steers the look through TouchMove's drag value, as
// a direction of fixed length.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/scene/EngineSlot.h"

namespace ws {

class TouchSteer : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  static EngineSlot<TouchSteer> _instance;

  float speed = 0.5f;
  Vec2 m_PreviousTouchPos{0};  // the raw drag step
  bool IsPress = false;
  bool IsPressUp = false;  // kept for the template; not used
  bool ModileEnable = false;

  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;

  void awake() override;
  void onDestroy() override;
};

}  // namespace ws
