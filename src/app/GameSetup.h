#pragma once
// The composition root: makes an engine ready to run the game. It registers the engine's component
// types through the engine's one call, then each game folder's own, puts the settings and data
// folder in place and makes the scene folder known. The app, the tests and the benchmarks start here.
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
