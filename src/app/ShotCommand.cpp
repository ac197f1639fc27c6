/*
 * Runs one level for a set time and saves a picture of it. It opens the offscreen renderer first
 * and goes no further without it, then creates the game's tables, puts the level into the profile
 * and the game manager, loads its scene, adjusts the sky and steps the engine before the capture.
 * The exit code is 0 for a saved picture, 1 when rendering or writing fails, and kUsage for an
 * unknown level.
 */
#include "app/ShotCommand.h"

#include <filesystem>
#include <iostream>
#include <random>

#include "app/ExitStatus.h"
#include "app/GameModules.h"
#include "core/GameManager.h"
#include "core/LevelSceneRule.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "hunt/GroundSky.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "ui/home/PlayableLevel.h"

namespace ws {

int ShotCommand::run() {
  AppOptions options = app_;
  std::random_device rd;
  std::filesystem::path scratch = std::filesystem::temp_directory_path() / ("wildscope-shot-" + std::to_string(rd()));
  options.dataDir = scratch.string();
  int code = 0;
  {
    // The engine lives in this block so that, on the way to the end, it is destroyed before its
    // folder is removed.
    Engine engine;
    GameModules::prepare(engine, options, true);
    RenderConfig config;
    config.mode = DisplayMode::Offscreen;
    config.width = shot_.width;
    config.height = shot_.height;
    RenderSystem& render = engine.system<RenderSystem>();
    if (render.open(config) != DisplayMode::Offscreen) {
      std::cerr << "No offscreen rendering is available here: no picture can be made." << std::endl;
      code = 1;
    } else {
      GameTables::Create();
      int level = PlayableLevel::Number(shot_.level);
      if (level != shot_.level) {
        std::cerr << "There is no level " << shot_.level << ": the levels are 1 to " << PlayableLevel::Last() << "."
                  << std::endl;
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
        return ExitStatus::kUsage;
      }
      SaveManager::Get()->PlayerInfo.Level = level;
      GameManager* gm = GameManager::Get();
      gm->level = level;
      gm->Level = PlayableLevel::Record(level);
      std::string scene = LevelSceneRule::SceneFor(level);
      engine.scenes().loadScene(scene);
      if (GroundSky* sky = engine.findObjectOfType<GroundSky>(); sky && (!shot_.hour.empty() || !shot_.weather.empty())) {
        // Both start at the level's own values and only an option that was given is parsed over
        // them: an hour of dusk alone keeps the level's weather.
        GroundSky::Hour hour = GroundSky::HourOf(level);
        GroundSky::Weather weather = GroundSky::WeatherOf(level, sky->snowy);
        if (!shot_.hour.empty()) GroundSky::Parse(shot_.hour, hour);
        if (!shot_.weather.empty()) GroundSky::Parse(shot_.weather, weather);
        sky->Show(hour, weather);
      }
      // The default 1.5 seconds make 90 steps; a part of a frame is dropped, so 0.01 seconds make
      // none.
      int frames = static_cast<int>(shot_.seconds * 60);
      for (int i = 0; i < frames; ++i) engine.step(1.0f / 60.0f);
      if (render.capturePng(shot_.out)) {
        std::cout << "Level " << level << " (" << scene << "): " << shot_.out << std::endl;
      } else {
        std::cerr << "The picture of level " << level << " could not be written to " << shot_.out << std::endl;
        code = 1;
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return code;
}

}  // namespace ws
