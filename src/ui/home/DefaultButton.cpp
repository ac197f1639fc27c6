/*
 * Turns a key press into a click on this object's button. Each frame update() tests the key and
 * the button first and asks Uncovered() last; that call casts a ray at the button's centre and
 * leaves the point in centre_ for the click that follows.
 */
#include "ui/home/DefaultButton.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace ws {

bool DefaultButton::Uncovered() {
  const UiSystem* ui = engine().findSystem<UiSystem>();
  if (!ui || !ui->frame().nodeOf(gameObject())) return false;
  Vec3 corners[4];
  RectTransform::of(gameObject()).worldCorners(corners);
  // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle: (100, 50) and (300,
  // 110) give (200, 80).
  centre_ = Vec2(corners[0] + corners[2]) * 0.5f;
  const Vec2 centre = centre_;
  // The topmost element there is the button itself or a part of it.
  for (GameObject* hit = ui->frame().raycast(centre); hit; hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr)
    if (hit == &gameObject()) return true;
  return false;
}

void DefaultButton::update() {
  const InputSystem* input = engine().findSystem<InputSystem>();
  if (!input || !input->getKeyDown(KeyNames::fromName(key))) return;
  Button* button = getComponent<Button>();
  if (!button || !button->isInteractable() || !Uncovered()) return;
  // A click as the pointer gives it, so the handlers attached to the object hear it too.
  PointerEventData click;
  click.position = centre_;
  click.pointerPress = &gameObject();
  click.pointerEnter = &gameObject();
  click.rawPointerPress = &gameObject();
  click.pressPosition = centre_;
  click.eligibleForClick = true;
  click.clickCount = 1;
  // Handlers are collected before the first one is called, because a click may add or remove
  // components and so upset a loop over the live list.
  std::vector<IPointerClickHandler*> handlers;
  for (const auto& c : gameObject().components())
    if (auto* h = dynamic_cast<IPointerClickHandler*>(c.get()); h && c->isActiveAndEnabled()) handlers.push_back(h);
  for (IPointerClickHandler* h : handlers) h->onPointerClick(click);
}

}  // namespace ws
