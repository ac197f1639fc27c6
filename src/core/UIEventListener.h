#pragma once
// How panels attach handlers to interface elements: UIEventListener::Get(button)->OnClick += ...
// The pointer events of the element call every handler of the matching list, in the order they
// were added, with the element's object.
#include <vector>

#include "core/EventCallback.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace ws {

class GameObject;

class UIEventListener : public Component,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler {
 public:
  using UIEventProxy = EventCallback<GameObject*>;

  // A list of handlers: adding one twice calls it twice; removing takes out one occurrence.
  class ProxyList {
   public:
    ProxyList& operator+=(const UIEventProxy& handler) {
      handlers_.push_back(handler);
      return *this;
    }
    ProxyList& operator-=(const UIEventProxy& handler);
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }
    void Invoke(GameObject* go) const;

   private:
    std::vector<UIEventProxy> handlers_;
  };

  ProxyList OnClick;
  ProxyList OnMouseEnter;
  ProxyList OnMouseExit;
  ProxyList OnMouseDown;
  ProxyList OnMouseUp;

  // The listener of `obj`, added the first time.
  static UIEventListener* Get(GameObject* obj);

  // Pointer events of the interface toolkit; the event data is not used.
  void onPointerClick(PointerEventData&) override { OnClick.Invoke(&gameObject()); }
  void onPointerEnter(PointerEventData&) override { OnMouseEnter.Invoke(&gameObject()); }
  void onPointerExit(PointerEventData&) override { OnMouseExit.Invoke(&gameObject()); }
  void onPointerDown(PointerEventData&) override { OnMouseDown.Invoke(&gameObject()); }
  void onPointerUp(PointerEventData&) override { OnMouseUp.Invoke(&gameObject()); }
};

}  // namespace ws
