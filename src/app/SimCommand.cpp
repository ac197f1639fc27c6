#include "app/SimCommand.h"

#include <filesystem>
#include <iostream>
#include <random>

#include "app/GameModules.h"
#include "app/QuitSignal.h"
#include "core/SaveManangr.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "ui/home/DemoHunter.h"

namespace ws {

namespace {
std::filesystem::path freshFolder() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("wildscope-sim-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

int SimCommand::run() {
  QuitSignal::install();
  AppOptions options = app_;
  bool ownFolder = options.dataDir.empty();
  if (ownFolder) options.dataDir = freshFolder().string();
  const float dt = options.fixedDt > 0 ? options.fixedDt : 1.0f / 60.0f;
  int finished = 0, gold = 0;
  {
    Engine engine;
    GameModules::prepare(engine, options, true);
    engine.scenes().loadScene("StartScene");
    DemoHunter hunter(engine);
    for (int round = 1; round <= sim_.rounds && !QuitSignal::received(); ++round) {
      if (round > 1) hunter.nextRound();
      for (int frame = 0; frame < kFramesPerRound && !hunter.done() && !QuitSignal::received(); ++frame) {
        hunter.beforeFrame();
        engine.step(dt);
      }
      if (!hunter.done()) hunter.stop("out of time");
      std::cout << "Round " << round << ": " << hunter.summary() << std::endl;
      if (!hunter.round().finished) break;
      ++finished;
      gold += hunter.round().goldWon;
    }
    std::cout << finished << " of " << sim_.rounds << " rounds finished, " << gold << " gold won, profile at level "
              << SaveManangr::Get()->PlayerInfo.Level << std::endl;
    engine.applicationQuit();
  }
  if (ownFolder) {
    std::error_code ec;
    std::filesystem::remove_all(options.dataDir, ec);
  }
  return finished == sim_.rounds ? 0 : 1;
}

}  // namespace ws
