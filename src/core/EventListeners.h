#pragma once
// The listeners one component put on the event bus. They end with it: going (or RemoveAll)
// takes out exactly the callbacks it added, in the order they were added, and no other
// listener of the same events.
#include <functional>
#include <vector>

#include "core/EventCenter.h"

namespace ws {

class EventListeners {
 public:
  EventListeners() = default;
  EventListeners(const EventListeners&) = delete;
  EventListeners& operator=(const EventListeners&) = delete;
  ~EventListeners() { RemoveAll(); }

  template <class... A>
  void Add(EventTypeEnum eventType, const EventCallback<A...>& callBack);
  void RemoveAll();
  bool empty() const { return removals_.empty(); }

 private:
  std::vector<std::function<void()>> removals_;
};

template <class... A>
void EventListeners::Add(EventTypeEnum eventType, const EventCallback<A...>& callBack) {
  EventCenter::AddListener(eventType, callBack);
  removals_.push_back([eventType, callBack] {
    // The bus may have been cleared first (a new run of the game): nothing is left to take out.
    if (EventCenter::HasEntry(eventType)) EventCenter::RemoveListener(eventType, callBack);
  });
}

inline void EventListeners::RemoveAll() {
  std::vector<std::function<void()>> removals = std::move(removals_);
  removals_.clear();
  for (const auto& remove : removals) remove();
}

}  // namespace ws
