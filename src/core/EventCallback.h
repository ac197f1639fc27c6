#pragma once
// A callback of the event bus. Like a delegate it can be compared: copies of one callback are
// equal, and so are two made from the same object and member function, so a listener can remove
// exactly what it added.
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace ws {

template <class... Args>
class EventCallback {
 public:
  EventCallback() = default;

  template <class F>
    requires(std::invocable<F&, Args...> && !std::same_as<std::decay_t<F>, EventCallback>)
  EventCallback(F f) : fn_(std::move(f)), token_(std::make_shared<char>()) {}

  template <class T>
  EventCallback(T* target, void (T::*method)(Args...))
      : fn_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }), target_(target) {
    static_assert(sizeof(method) <= sizeof(method_));
    std::memcpy(method_.data(), &method, sizeof(method));
  }

  void operator()(Args... args) const { fn_(std::forward<Args>(args)...); }
  explicit operator bool() const { return static_cast<bool>(fn_); }

  bool operator==(const EventCallback& o) const {
    if (target_ || o.target_) return target_ == o.target_ && method_ == o.method_;
    return token_ && token_ == o.token_;
  }

 private:
  std::function<void(Args...)> fn_;
  std::shared_ptr<char> token_;      // identity of a callback made from a function object
  const void* target_ = nullptr;     // identity of a bound member function
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
};

// The callback types of the bus, by number of arguments.
using CallBack = EventCallback<>;
template <class T1>
using CallBack1 = EventCallback<T1>;
template <class T1, class T2>
using CallBack2 = EventCallback<T1, T2>;
template <class T1, class T2, class T3>
using CallBack3 = EventCallback<T1, T2, T3>;
template <class T1, class T2, class T3, class T4>
using CallBack4 = EventCallback<T1, T2, T3, T4>;
template <class T1, class T2, class T3, class T4, class T5>
using CallBack5 = EventCallback<T1, T2, T3, T4, T5>;

}  // namespace ws
