/*
 * Turns a Replay::Start into a running game and, the other way round, captures a Start from a game
 * already set up. The constructor applies the start in layers: engine options and seed, settings,
 * display, simulated clock, profile, and last the start scene, which therefore loads with the rest
 * in place. After that, each step moves the clock, runs the engine, counts the frame and lets the
 * outcome tracker look at the result.
 */
#include "app/RunSession.h"

#include <random>
#include <system_error>

#include "app/GameSetup.h"
#include "core/HuntMode.h"
#include "core/PlayerInfo.h"
#include "core/PlayerSettings.h"
#include "core/SaveManager.h"
#include "platform/core/Settings.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace ws {

std::filesystem::path RunSession::freshFolder(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                             : std::filesystem::temp_directory_path();
  std::random_device rd;
  for (;;) {
    std::filesystem::path dir = base / (prefix + std::to_string(rd()) + std::to_string(rd()));
    // A directory that already has this name gives false with no error, so the loop draws new
    // numbers; a real error throws below instead of looping forever.
    if (std::filesystem::create_directory(dir, ec)) return dir;
    if (ec) throw std::filesystem::filesystem_error("a folder for the run cannot be made", dir, ec);
  }
}

Json RunSession::settingsInForce(const Settings& settings) {
  Json values = settings.values();
  values.erase("dataDir");  // the replay plays in a folder of its own
  return values;
}

Replay::Start RunSession::startOfRecording(Engine& engine, uint64_t seed, float dt) {
  Replay::Start start;
  start.seed = seed;
  start.dt = dt;
  if (auto* render = engine.findSystem<RenderSystem>()) {
    start.width = render->width();
    start.height = render->height();
  }
  start.clock = engine.system<Clock>().now();
  start.settings = settingsInForce(engine.settings());
  start.profile = SaveManager::Get()->PlayerInfo.ToJson();
  return start;
}

RunSession::RunSession(Engine& engine, const std::filesystem::path& dataDir, const Replay::Start& start,
                       const std::string& display)
    : engine_(engine), outcome_(engine) {
  GameOptions game;
  game.dataDir = dataDir.string();
  game.settingsFile = "-";
  game.deterministic = true;
  game.seed = start.seed;
  GameSetup::prepare(engine, game);
  engine.settings().loadFromJson(start.settings, "the recording's settings");
  // Set after the load, so a dataDir carried in the recorded settings cannot lead the run to
  // another folder.
  engine.settings().set("dataDir", dataDir.string());
  // Recordings hold corrected settings; one that does not is corrected as the game would.
  HuntMode::Read(engine.settings());
  PlayerSettings::Load(engine.settings());
  RenderConfig config;
  // Any other display text falls through to headless.
  config.mode = display == "window" ? DisplayMode::Window : display == "offscreen" ? DisplayMode::Offscreen
                                                                                   : DisplayMode::Headless;
  config.width = start.width;
  config.height = start.height;
  engine.system<RenderSystem>().open(config);
  clock_ = std::make_unique<SimulatedClock>(engine, start.clock);
  SaveManager* save = SaveManager::Get();
  save->PlayerInfo = PlayerInfo::FromJson(start.profile);
  save->SetPlayerInfo();
  engine.scenes().loadScene("StartScene");
}

void RunSession::step(float dt) {
  // The clock moves first so the frame runs at its new time. The count rises only after the engine
  // step, so frames() asked during it gives the zero-based number of the frame in progress.
  clock_->advance(dt);
  engine_.step(dt);
  ++frames_;
  outcome_.look();
}

}  // namespace ws
