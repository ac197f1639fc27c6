/*
 * Holds one number within a range and mirrors it in the anchors of the fill and the handle. Code
 * and pointer input both go through set, which clamps, redraws and, if asked to and if the value
 * changed, notifies the bindings and then the event. Reading clamps again, so a limit changed
 * after the value was stored takes effect at once.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace ws {

void Slider::awake() { UiBinding::checkAll(engine(), onValueChangedBindings, gameObject(), "Slider.onValueChanged"); }

float Slider::clampValue(float v) const {
  // The limits may come in either order: with minValue 10 and maxValue 0, a value of 12 becomes
  // 10.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = math::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const { return clampValue(value_); }

float Slider::normalizedValue() const {
  if (std::abs(maxValue - minValue) < 1e-9f) return 0;
  return math::inverseLerp(minValue, maxValue, value());
}

void Slider::set(float v, bool notify) {
  // Compares with the clamped value, not the stored one. If 5 is stored and maxValue has dropped
  // to 3, setting 3 notifies nobody.
  float before = value();
  value_ = clampValue(v);
  updateVisuals();
  if (notify && value_ != before) {
    UiBinding::invokeAll(engine(), onValueChangedBindings, Json(value_));
    onValueChanged.invoke(value_);
  }
}

void Slider::refreshLook(bool groupsAllow) {
  Selectable::refreshLook(groupsAllow);
  updateVisuals();
}

void Slider::updateVisuals() {
  float t = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect.get()) {
    Vec2 min(0), max(1);
    // A reversed fill grows from the far end: a fraction of 0.25 spans 0.75 to 1.
    if (reversed())
      min[a] = 1 - t;
    else
      max[a] = t;
    fill->setAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vec2 min(0), max(1);
    min[a] = max[a] = reversed() ? 1 - t : t;
    handle->setAnchors(min, max);
  }
}

void Slider::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (e.button == PointerEventData::Button::Left) setFromPointer(e);
}

void Slider::onDrag(PointerEventData& e) {
  if (e.button == PointerEventData::Button::Left) setFromPointer(e);
}

// The value under the pointer, measured across the area that holds the fill (or the handle).
void Slider::setFromPointer(const PointerEventData& e) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  // The parent is measured because the fill's own rectangle changes with the value.
  RectTransform* moving = fillRect.get() ? fillRect.get() : handleRect.get();
  Transform* areaT = moving && moving->transform().parent() ? moving->transform().parent() : &transform();
  GameObject& area = areaT->gameObject();
  Vec2 local;
  if (!engine().system<UiSystem>().screenToLocal(area, e.position, local)) return;
  UiRect r = RectTransform::of(area).rect();
  int a = axis();
  float size = r.size()[a];
  if (size <= 0) return;
  // In an area 200 long starting at -100, a pointer at 50 gives 0.75, or 0.25 once reversed.
  float t = math::clamp01((local[a] - r.min[a]) / size);
  setNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace ws
