#pragma once
// Makes an engine ready for the game from the command line's options.
#include "app/AppOptions.h"

namespace ws {

class Engine;

class GameModules {
 public:
  // `deterministic`: fixed-step mode, background loads report progress by frame.
  static void prepare(Engine& engine, const AppOptions& options, bool deterministic);
};

}  // namespace ws
