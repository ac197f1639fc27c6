#include "core/UIEventListener.h"

#include "platform/scene/GameObject.h"

namespace ws {

UIEventListener::ProxyList& UIEventListener::ProxyList::operator-=(const UIEventProxy& handler) {
  for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
    if (*it == handler) {
      handlers_.erase(std::next(it).base());
      break;
    }
  }
  return *this;
}

void UIEventListener::ProxyList::Invoke(GameObject* go) const {
  // A handler may add or remove handlers; this event runs the list as it was.
  std::vector<UIEventProxy> snapshot = handlers_;
  for (const UIEventProxy& h : snapshot) h(go);
}

UIEventListener* UIEventListener::Get(GameObject* obj) {
  if (auto* listener = obj->getComponent<UIEventListener>()) return listener;
  return obj->addComponent<UIEventListener>();
}

}  // namespace ws
