#pragma once
// Timed routines as C++20 coroutines:
//   Routine Hunter::Reload() { co_await Wait::seconds(1.5f); ammo = 5; }
// A routine runs at once up to its first wait; the engine resumes it once per frame when its
// wait is over. Waits: next frame, end of frame, game seconds (frozen at time scale 0), real
// seconds, a condition tested once per frame, or another routine.
//
// GCC 12 destroys temporaries of a co_await expression twice when they own resources: build a
// Wait whose condition captures anything but `this` or plain values in its own statement,
//   Wait ready = Wait::until([name] { return loaded(name); });
//   co_await std::move(ready);
// never inline in the co_await.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's C++ library has coroutines only under their earlier, experimental names.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace ws {

using RoutineId = uint64_t;

struct Wait {
  enum class Kind { NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, Child };
  Kind kind = Kind::NextFrame;
  float duration = 0;
  std::function<bool()> condition;
  std::shared_ptr<bool> childDone;

  static Wait make(Kind k, float d = 0) {
    Wait w;
    w.kind = k;
    w.duration = d;
    return w;
  }
  static Wait nextFrame() { return {}; }
  static Wait endOfFrame() { return make(Kind::EndOfFrame); }
  static Wait seconds(float s) { return make(Kind::GameSeconds, s); }
  static Wait realSeconds(float s) { return make(Kind::RealSeconds, s); }
  static Wait until(std::function<bool()> c) {
    Wait w = make(Kind::Until);
    w.condition = std::move(c);
    return w;
  }
  static Wait whileTrue(std::function<bool()> c) {
    return until([c = std::move(c)] { return !c(); });
  }
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    std::exception_ptr error;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    // A routine awaited by this one; the scheduler starts it when this one suspends.
    std::coroutine_handle<promise_type> pendingChild;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      *done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    auto await_transform(Wait w) {
      wait = std::move(w);
      return std::suspend_always{};
    }
    auto await_transform(Routine child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

inline auto Routine::promise_type::await_transform(Routine child) {
  Handle h = child.release();
  wait = Wait::make(Wait::Kind::Child);
  wait.childDone = h ? h.promise().done : std::make_shared<bool>(true);
  pendingChild = h;
  return std::suspend_always{};
}

}  // namespace ws
