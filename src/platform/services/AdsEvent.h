#pragma once
// One event of an advertisement (loaded, failed, reward earned, closed...): handlers run in the
// order they were attached, and a handler may attach or drop handles while the event runs.
#include <functional>
#include <vector>

namespace ws {

template <class... Args>
class AdsEvent {
 public:
  using Handler = std::function<void(Args...)>;

  AdsEvent& operator+=(Handler handler) {
    handlers_.push_back(std::move(handler));
    return *this;
  }
  void invoke(Args... args) const {
    std::vector<Handler> now = handlers_;
    for (const Handler& h : now) h(args...);
  }
  size_t size() const { return handlers_.size(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace ws
