/*
 * Pointer events only record the hovered and pressed flags, which refreshLook later combines with
 * whether use is allowed to choose one tint for the shown graphic.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace ws {

bool Selectable::isInteractable() const { return interactable && CanvasGroup::allowsInteraction(gameObject()); }

void Selectable::onPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::onPointerExit(PointerEventData&) { hovered_ = false; }
void Selectable::onPointerDown(PointerEventData& e) {
  if (e.button == PointerEventData::Button::Left) pressed_ = true;
}
void Selectable::onPointerUp(PointerEventData& e) {
  if (e.button == PointerEventData::Button::Left) pressed_ = false;
}

void Selectable::onDisable() {
  // Cleared so that a control disabled while held does not come back looking pressed.
  hovered_ = pressed_ = false;
  if (Graphic* g = shownGraphic()) g->tint = Vec4(1);
}

Graphic* Selectable::shownGraphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return getComponent<Graphic>();
}

void Selectable::refreshLook(bool groupsAllow) {
  Graphic* g = shownGraphic();
  if (!g) return;
  // The order is the priority: disabled hides every other state, and a pressed control keeps its
  // pressed tint even after the pointer leaves it.
  if (!interactable || !groupsAllow)
    g->tint = disabledColor;
  else if (pressed_)
    g->tint = pressedColor;
  else if (hovered_)
    g->tint = highlightedColor;
  else
    g->tint = normalColor;
}

}  // namespace ws
