#pragma once
// Makes an engine ready for the game: the shared set-up, plus every game module's component
// types that the set-up does not register yet.
#include "app/AppOptions.h"

namespace ws {

class Engine;

class GameModules {
 public:
  static void prepare(Engine& engine, const AppOptions& options, bool deterministic);
  static void registerMissing(Engine& engine);
};

}  // namespace ws
