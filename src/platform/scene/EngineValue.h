#pragma once
// A static name for a value that each engine keeps for itself (see EngineValues): the name
// holds nothing; reading it reaches the value of the engine running on this thread.
#include "platform/scene/Engine.h"

namespace ws {

template <class T>
class EngineValue {
 public:
  // The running engine's value; throws when no engine runs on this thread.
  T& get() const { return Engine::get().values().template value<T>(this); }
  // The running engine's value, or nullptr when none runs (something going after its engine).
  T* find() const { return Engine::exists() ? &get() : nullptr; }
  operator T&() const { return get(); }
  EngineValue& operator=(const T& v) {
    get() = v;
    return *this;
  }
};

}  // namespace ws
