#pragma once
// Makes an engine ready to run the game: every component type registered, the settings and data
// folder in place, the scene folder known. The app and the whole-game tests both start here.
#include <cstdint>
#include <string>

namespace ws {

class Engine;

struct GameOptions {
  std::string dataDir;        // empty: the XDG data folder
  std::string settingsFile;   // empty: the XDG settings file; "-" for none
  bool deterministic = false;  // fixed-step mode: background loads report progress by frame
  uint64_t seed = 1;
};

class GameSetup {
 public:
  static void prepare(Engine& engine, const GameOptions& options);
  static void registerAllComponents(Engine& engine);
  static void declareSettings(Engine& engine);
};

}  // namespace ws
