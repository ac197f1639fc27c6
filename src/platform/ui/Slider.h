#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle (and a handle) stretched
// to the value's fraction of its area. Pressing or dragging on it sets the value while it is
// interactable; the HUD's score bar and health bar are display-only sliders.
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiEvent.h"

namespace ws {

class ComponentRegistry;
class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;
  std::vector<UiBinding> onValueChangedBindings;

  float value() const;
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

  void awake() override;
  void onPointerDown(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onInitializePotentialDrag(PointerEventData&) override {}
  void refreshLook(bool groupsAllow) override;

 private:
  friend void registerUiComponents(ComponentRegistry&);
  float clampValue(float v) const;
  void set(float v, bool notify);
  void updateVisuals();
  void setFromPointer(const PointerEventData& e);
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float value_ = 0;
};

}  // namespace ws
