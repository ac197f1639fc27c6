#pragma once
// An engine with the named systems started, as a module's tests need them: asking an engine
// for a system never starts one, so each test says which it runs with.
#include "platform/scene/Engine.h"

namespace ws {

template <class... Systems>
struct EngineWith : Engine {
  EngineWith() { (addSystem<Systems>(), ...); }
};

}  // namespace ws
