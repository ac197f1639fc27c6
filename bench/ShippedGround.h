#pragma once
// A shipped hunting ground brought up as the game does for a hunt at a given profile level,
// for the benchmarks that run a whole hunt frame. Two steps, so a renderer can be opened in
// between: start() makes the engine and its systems, load() reads the game's content and the
// ground's scene.
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "core/EventCenter.h"
#include "core/GameManager.h"
#include "core/GameTables.h"
#include "core/HuntMode.h"
#include "core/SaveManager.h"
#include "hunt/HuntComponents.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/setup/PlatformSetup.h"

namespace ws::bench {

struct ShippedGround {
  std::unique_ptr<Engine> engine;

  // `folder`: the data folder's name under the temporary folder; `realistic`: the hunt mode.
  explicit ShippedGround(const std::string& folder, bool realistic = false) {
    Log::setLevel("error");
    EventCenter::Clear();
    engine = std::make_unique<Engine>();
    GameSetup::declareSettings(*engine);
    engine->settings().set(HuntMode::kKey, realistic ? HuntMode::kRealistic : HuntMode::kClassic);
    engine->settings().set("dataDir", (std::filesystem::temp_directory_path() / folder).string());
    PlatformSetup::startSystems(*engine);
  }
  ~ShippedGround() {
    engine.reset();
    EventCenter::Clear();
    GameTables::Clear();
  }
  ShippedGround(const ShippedGround&) = delete;
  ShippedGround& operator=(const ShippedGround&) = delete;

  void load(const char* scene, int profileLevel) {
    GameSetup::registerAllComponents(*engine);
    if (!engine->registry().find("AINPC")) registerHuntComponents(engine->registry());
    GameTables::Create();
    engine->scenes().registerFolder(Paths::assetsDir() / "Scenes");
    SaveManager::Get()->PlayerInfo.Level = profileLevel;
    GameManager::Get()->level = 100;
    engine->scenes().loadScene(scene);
  }
};

}  // namespace ws::bench
