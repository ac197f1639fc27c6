/*
 * Holds an on/off value and keeps it consistent with an optional group. Clicks, callers and the
 * group all change the value through set(), which applies the group's rule, updates the look and
 * then tells listeners. A toggle is registered with its group only while enabled.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace ws {

void Toggle::awake() { UiBinding::checkAll(engine(), onValueChangedBindings, gameObject(), "Toggle.onValueChanged"); }

void Toggle::setGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get(); old && isActiveAndEnabled()) old->unregisterToggle(*this);
  group_ = Ref<ToggleGroup>(group);
  if (group && isActiveAndEnabled()) {
    group->registerToggle(*this);
    if (isOn_) group->notifyToggleOn(*this);
  }
}

void Toggle::set(bool on, bool notify) {
  bool before = isOn_;
  isOn_ = on;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // isOn_ is already updated, so a toggle being switched off doesn't count itself here. If no
    // other is on and the group forbids that, it goes back on, and listeners hear nothing because
    // the value equals `before`.
    if (isOn_ || (!g->anyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->notifyToggleOn(*this, notify);
    }
  }
  refreshLook(CanvasGroup::allowsInteraction(gameObject()));
  // Comes after the group's work, so listeners of toggles turned off by it are called first.
  if (notify && before != isOn_) notifyChanged();
}

void Toggle::notifyChanged() {
  UiBinding::invokeAll(engine(), onValueChangedBindings, Json(isOn_));
  onValueChanged.invoke(isOn_);
}

void Toggle::onPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::Button::Left || !isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!isOn_);
}

void Toggle::onEnable() {
  if (ToggleGroup* g = group_.get()) g->registerToggle(*this);
}

void Toggle::onDisable() {
  if (ToggleGroup* g = group_.get()) g->unregisterToggle(*this);
  Selectable::onDisable();
}

void Toggle::refreshLook(bool groupsAllow) {
  Selectable::refreshLook(groupsAllow);
  if (Graphic* mark = graphic.get(); mark && mark->enabled() != isOn_) mark->setEnabled(isOn_);
}

}  // namespace ws
