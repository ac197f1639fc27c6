#pragma once
// The global event bus: listeners register callbacks under an event type, and a broadcast runs
// every callback of that type at once, in the order they were added. A type's callbacks all
// have one signature; misuse raises EventCenterError with the messages below. A removal takes
// out exactly the callback it names, so one screen going never silences another's listener.
#include <algorithm>
#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "core/EventCallback.h"
#include "core/EventTypeEnum.h"
#include "platform/scene/EngineValue.h"

namespace ws {

class EventCenterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EventCenter {
 public:
  // Without arguments. RemoveListener takes out the last occurrence of `callBack`; a type
  // nobody listens to, or a callback that is not there, is left as it is.
  static void AddListener(EventTypeEnum eventType, const CallBack& callBack);
  static void RemoveListener(EventTypeEnum eventType, const CallBack& callBack);
  static void Broadcast(EventTypeEnum eventType);

  // With one to five arguments (the payload: the new score, the new gold). RemoveListener
  // takes out the last occurrence of `callBack`.
  template <class... A>
    requires(sizeof...(A) > 0 && sizeof...(A) <= 5)
  static void AddListener(EventTypeEnum eventType, const EventCallback<A...>& callBack);
  template <class... A>
    requires(sizeof...(A) > 0 && sizeof...(A) <= 5)
  static void RemoveListener(EventTypeEnum eventType, const EventCallback<A...>& callBack);
  template <class... A>
    requires(sizeof...(A) > 0 && sizeof...(A) <= 5)
  static void Broadcast(EventTypeEnum eventType, A... args);

  // Forgets every listener (a new run of the game). Each engine has a bus of its own, which
  // goes with it.
  static void Clear();
  static bool HasEntry(EventTypeEnum eventType);
  // The name of a callback signature as the error texts spell it: "CallBack", "CallBack<int>".
  template <class... A>
  static std::string SignatureName();

 private:
  struct Chain {
    std::type_index signature = typeid(void);
    std::string signatureName;
    std::vector<std::any> callbacks;
  };
  using Table = std::map<EventTypeEnum, Chain>;
  static EngineValue<Table> m_EventTable;

  static Chain& OnListenerAdding(EventTypeEnum eventType, std::type_index signature, const std::string& name);
  static Chain& OnListenerRemoving(EventTypeEnum eventType, std::type_index signature, const std::string& name);
  static void OnListenerRemoved(EventTypeEnum eventType);
  // Erases the last callback of `list` equal to `callBack`.
  template <class Callback>
  static void EraseLast(std::vector<std::any>& list, const Callback& callBack);
  // The chain to run, or nullptr when nobody listens; throws when it has another signature.
  static Chain* ChainToBroadcast(EventTypeEnum eventType, std::type_index signature);
  static std::string TypeName(const std::type_info& t);
};

template <class... A>
std::string EventCenter::SignatureName() {
  if constexpr (sizeof...(A) == 0) {
    return "CallBack";
  } else {
    std::string name = "CallBack<";
    bool first = true;
    ((name += (first ? "" : ", ") + TypeName(typeid(A)), first = false), ...);
    return name + ">";
  }
}

template <class... A>
  requires(sizeof...(A) > 0 && sizeof...(A) <= 5)
void EventCenter::AddListener(EventTypeEnum eventType, const EventCallback<A...>& callBack) {
  Chain& chain = OnListenerAdding(eventType, typeid(EventCallback<A...>), SignatureName<A...>());
  chain.callbacks.emplace_back(callBack);
}

template <class... A>
  requires(sizeof...(A) > 0 && sizeof...(A) <= 5)
void EventCenter::RemoveListener(EventTypeEnum eventType, const EventCallback<A...>& callBack) {
  Chain& chain = OnListenerRemoving(eventType, typeid(EventCallback<A...>), SignatureName<A...>());
  EraseLast(chain.callbacks, callBack);
  OnListenerRemoved(eventType);
}

template <class Callback>
void EventCenter::EraseLast(std::vector<std::any>& list, const Callback& callBack) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (std::any_cast<const Callback&>(*it) == callBack) {
      list.erase(std::next(it).base());
      return;
    }
  }
}

template <class... A>
  requires(sizeof...(A) > 0 && sizeof...(A) <= 5)
void EventCenter::Broadcast(EventTypeEnum eventType, A... args) {
  Chain* chain = ChainToBroadcast(eventType, typeid(EventCallback<A...>));
  if (!chain) return;
  // Listeners may add or remove listeners while they run; this broadcast runs the chain as it was.
  std::vector<std::any> snapshot = chain->callbacks;
  for (const std::any& cb : snapshot) std::any_cast<const EventCallback<A...>&>(cb)(args...);
}

}  // namespace ws
