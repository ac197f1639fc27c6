#pragma once
// A reference to a scene object or component that never dangles: once the target is destroyed
// it reads as empty. Hold Refs across frames, never raw pointers.
#include <memory>
#include <type_traits>

namespace ws {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : ptr_(other.weak()) {}

  T* get() const {
    T* p = ptr_.lock().get();
    return p && !p->isDestroyed() ? p : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

  void reset(T* target = nullptr) {
    if (!target) {
      ptr_.reset();
      return;
    }
    ptr_ = std::static_pointer_cast<T>(target->sharedObject());
  }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

template <class T>
Ref<T> makeRef(T* p) {
  return Ref<T>(p);
}

}  // namespace ws
