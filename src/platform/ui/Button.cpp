/*
 * Turns a left click, or a call to press() from code, into one run of the content bindings and
 * then the code listeners, provided the button is active, enabled and interactable.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"

namespace ws {

void Button::awake() { UiBinding::checkAll(engine(), onClickBindings, gameObject(), "Button.onClick"); }

void Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  UiBinding::invokeAll(engine(), onClickBindings, Json());
  onClick.invoke();
}

void Button::onPointerClick(PointerEventData& e) {
  if (e.button == PointerEventData::Button::Left) press();
}

}  // namespace ws
