#pragma once
// A non-dangling reference to a component of a type that this code only names. Assigning and
// using it as T needs T's definition where that is done; reading it as a plain Component does not.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

template <class T>
class ComponentSlot {
 public:
  ComponentSlot& operator=(T* c) {
    ref_ = Ref<Component>(c);
    return *this;
  }
  ComponentSlot& operator=(std::nullptr_t) {
    ref_.reset();
    return *this;
  }
  T* get() const { return static_cast<T*>(ref_.get()); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return static_cast<bool>(ref_); }
  Component* component() const { return ref_.get(); }

 private:
  Ref<Component> ref_;
};

}  // namespace ws
