#pragma once
// The touch surface of the hunt canvas. Pressing raises the scope (IsPress), lifting the finger
// fires (IsPressUp, pending until a weapon takes it or the next press clears it), dragging
// stores the drag step for the look. On a desktop the right mouse button or Escape, while the
// finger (the left button) is down, lowers the scope without a shot: that press's release then
// does nothing. A second finger on the surface while the first is down is ignored. Reached
// through TouchMove::_instance.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/scene/EngineSlot.h"

namespace ws {

class TouchMove : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IDragHandler,
                  public IEndDragHandler {
 public:
  enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };
  enum class ControlStyle { Absolute = 0, Relative = 1, Swipe = 2 };

  static EngineSlot<TouchMove> _instance;

  AxisOption axesToUse = AxisOption::Both;
  ControlStyle controlStyle = ControlStyle::Absolute;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  float Xsensitivity = 1;
  float Ysensitivity = 1;
  float speed = 0.1f;  // scale of the stored drag step
  bool m_UseX = false;
  bool m_UseY = false;
  Vec2 m_PreviousTouchPos{0};  // the last drag step, scaled; zeroed each frame by the look
  bool IsPress = false;        // a finger is down on the surface: aim
  bool IsPressUp = false;      // a finger was lifted and no shot has taken it yet: fire
  bool ModileEnable = false;   // a touch device: the cursor is never locked

  void Setm_PreviousTouchPos() { m_PreviousTouchPos = Vec2(0); }
  // Lowers the scope and drops the shot of the press now down.
  void CancelPress();

  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  bool othersFinger(const PointerEventData& e) const;

  bool cancelled_ = false;  // the press now down was called off: its release fires nothing
  int finger_ = -1;         // the pointer whose press is down, or -1
};

}  // namespace ws
