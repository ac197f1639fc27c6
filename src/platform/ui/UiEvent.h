#pragma once
// Listeners of a control's event (a button's click, a toggle's new value). Listeners added while
// the event is being raised wait for the next time; one removed meanwhile is not called.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace ws {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  Id addListener(Listener fn) {
    listeners_.push_back({nextId_, std::make_shared<Listener>(std::move(fn))});
    return nextId_++;
  }
  void removeListener(Id id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
                     listeners_.end());
  }
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void invoke(Args... args) {
    std::vector<Entry> now = listeners_;
    for (const Entry& e : now)
      if (isListening(e.id)) (*e.fn)(args...);
  }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<Listener> fn;
  };
  bool isListening(Id id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
  }
  std::vector<Entry> listeners_;
  Id nextId_ = 1;
};

}  // namespace ws
