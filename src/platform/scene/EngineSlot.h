#pragma once
// The instance of one of the game's named services (GameManager::_instance, AudioMgr::_instance)
// as a static name whose pointer lives in the engine running on this thread: each engine has its
// own, and with no engine running it reads as empty.
#include "platform/scene/EngineValue.h"

namespace ws {

template <class T>
class EngineSlot {
 public:
  T* get() const {
    T* const* p = slot_.find();
    return p ? *p : nullptr;
  }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }
  EngineSlot& operator=(T* instance) {
    // Leaving after the engine has gone needs nothing undone.
    if (T** p = slot_.find()) *p = instance;
    return *this;
  }

 private:
  EngineValue<T*> slot_;
};

}  // namespace ws
