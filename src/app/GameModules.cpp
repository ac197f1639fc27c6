/*
 * Copies the data folder, seed and stepping mode into GameOptions; settingsFile stays empty, so
 * the default settings file is loaded.
 */
#include "app/GameModules.h"

#include "app/GameSetup.h"

namespace ws {

void GameModules::prepare(Engine& engine, const AppOptions& options, bool deterministic) {
  GameOptions game;
  game.dataDir = options.dataDir;
  game.deterministic = deterministic;
  game.seed = options.seed;
  GameSetup::prepare(engine, game);
}

}  // namespace ws
