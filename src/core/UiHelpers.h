#pragma once
// The small steps every screen takes with the parts its layout gave it, each doing nothing when
// the part is not there: show or hide an object, set a text, answer a click.
#include <functional>
#include <string>
#include <utility>

#include "core/UIEventListener.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ws {

inline void show(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.get()) g->setActive(shown);
}

inline void setText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->text = value;
}

// Through the object's click listener (any object the pointer can click).
inline void onClick(const Ref<GameObject>& go, const UIEventListener::UIEventProxy& handler) {
  if (GameObject* g = go.get()) UIEventListener::Get(g)->OnClick += handler;
}

// Through the object's button (pressed by the pointer or by the keyboard and controller).
inline void onButtonClick(const Ref<GameObject>& go, std::function<void()> fn) {
  if (GameObject* g = go.get())
    if (Button* b = g->getComponent<Button>()) b->onClick.addListener(std::move(fn));
}

}  // namespace ws
