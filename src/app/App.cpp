#include "app/App.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "app/DemoBot.h"
#include "app/GameLoop.h"
#include "core/GameManager.h"
#include "core/GameSetup.h"
#include "core/LevelSceneRule.h"
#include "core/MyGame.h"
#include "core/SaveManangr.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace ws {

namespace {
constexpr const char* kFirstScene = "StartScene";
constexpr float kBotDelta = 1.0f / 60.0f;

bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}
}  // namespace

std::string App::dataDir() const { return Paths::dataDir(common_.dataDir).string(); }

GameOptions App::options(bool deterministic) const {
  GameOptions o;
  o.dataDir = common_.dataDir;
  o.deterministic = deterministic;
  o.seed = common_.seed;
  return o;
}

int App::run(int argc, char** argv) {
  CLI::App cli{"Wildscope: a first-person hunting game"};
  cli.add_option("--data-dir", common_.dataDir, "Folder of the profile, logs and events");
  cli.add_option("--seed", common_.seed, "Seed of the random source (replays a hunt in fixed-step mode)");
  cli.add_flag("--headless", common_.headless, "Run without any rendering");
  cli.add_flag("--offscreen", common_.offscreen, "Render without a window");
  cli.add_option("--fixed-dt", common_.fixedDt, "Fixed real delta per frame in seconds (no clock)");
  cli.add_option("--log-level", common_.logLevel, "trace, debug, info, warn or error");

  long frames = 0;
  bool autoplay = false;
  auto* playCmd = cli.add_subcommand("play", "Play (the default): a window, or the demo hunt offscreen");
  playCmd->add_option("--frames", frames, "Stop after this many frames");
  playCmd->add_flag("--autoplay", autoplay, "Let the bot play one hunt");
  int hunts = 1;
  auto* simCmd = cli.add_subcommand("sim", "Bot hunts, headless and fixed-step, with a summary");
  simCmd->add_option("--hunts", hunts, "How many hunts")->check(CLI::Range(1, 1000));
  std::string profileAction;
  auto* profileCmd = cli.add_subcommand("profile", "The profile: show it as plain JSON, or reset it");
  profileCmd->add_option("action", profileAction, "show or reset")->required()->check(CLI::IsMember({"show", "reset"}));
  int shotLevel = 1;
  std::string shotOut = "wildscope-shot.png";
  auto* shotCmd = cli.add_subcommand("shot", "A PNG of a level's hunting ground");
  shotCmd->add_option("--level", shotLevel, "Level number")->check(CLI::Range(1, 100000));
  shotCmd->add_option("--out", shotOut, "PNG file to write");
  // The common options may come after the command too ("play --headless --autoplay").
  for (auto* sub : {playCmd, simCmd, profileCmd, shotCmd}) sub->fallthrough();
  cli.require_subcommand(0, 1);
  CLI11_PARSE(cli, argc, argv);

  std::filesystem::create_directories(dataDir());
  Log::init(common_.logLevel, (std::filesystem::path(dataDir()) / "wildscope.log").string());
  try {
    if (*simCmd) return sim(hunts);
    if (*profileCmd) return profile(profileAction);
    if (*shotCmd) return shot(shotLevel, shotOut);
    return play(frames, autoplay);
  } catch (const ContentError& e) {
    logError("{}", e.what());
    std::cerr << "wildscope: " << e.what() << "\n";
    return 2;
  }
}

int App::play(long frames, bool autoplay) {
  RenderConfig config;
  bool demo = autoplay;
  if (common_.headless) {
    config.mode = DisplayMode::Headless;
  } else if (common_.offscreen) {
    config.mode = DisplayMode::Offscreen;
  } else if (hasDisplay()) {
    config.mode = DisplayMode::Window;
  } else {
    std::cout << "No display: playing the demo hunt offscreen." << std::endl;
    config.mode = DisplayMode::Offscreen;
    demo = true;
  }
  float dt = common_.fixedDt > 0 ? common_.fixedDt : (demo ? kBotDelta : 0.0f);
  Engine engine;
  GameSetup::prepare(engine, options(dt > 0));
  DisplayMode mode = engine.system<RenderSystem>().open(config);
  std::cout << "Playing in " << displayModeName(mode) << " mode." << std::endl;
  std::filesystem::path shots;
  if (demo && mode != DisplayMode::Headless) {
    shots = std::filesystem::path(dataDir()) / "demo";
    std::filesystem::create_directories(shots);
    engine.system<AudioSystem>().open({AudioOutput::Recording, "", shots / "demo.wav"});
    std::cout << "Screenshots and the sound recording go to " << shots.string() << std::endl;
  } else if (mode == DisplayMode::Window) {
    engine.system<AudioSystem>().open({AudioOutput::Device, "", {}});
  }
  engine.scenes().loadScene(kFirstScene);
  GameLoop::installSignalHandlers();
  GameLoop loop(engine, dt);
  int status = 0;
  if (demo) {
    DemoBot bot(engine, shots);
    loop.run(frames, [&] {
      bot.step();
      return bot.finished();
    });
    std::cout << bot.summary() << std::endl;
    status = bot.succeeded() || frames > 0 ? 0 : 1;
  } else {
    loop.run(frames);
  }
  engine.applicationQuit();  // the profile is written here
  engine.system<AudioSystem>().close();
  return MyGame::Loaded() ? status : 2;
}

int App::sim(int hunts) {
  Engine engine;
  GameSetup::prepare(engine, options(true));
  engine.system<RenderSystem>().open({});  // headless
  engine.scenes().loadScene(kFirstScene);
  GameLoop::installSignalHandlers();
  GameLoop loop(engine, common_.fixedDt > 0 ? common_.fixedDt : kBotDelta);
  int won = 0;
  for (int i = 0; i < hunts && !GameLoop::signalled(); ++i) {
    DemoBot bot(engine, {});
    loop.run(0, [&] {
      bot.step();
      return bot.finished();
    });
    std::cout << "hunt " << (i + 1) << ": " << bot.summary() << std::endl;
    if (!bot.succeeded()) break;
    ++won;
  }
  std::cout << won << " of " << hunts << " hunts played; profile level " << SaveManangr::Get()->PlayerInfo.Level
            << ", gold " << SaveManangr::Get()->PlayerInfo.gold << std::endl;
  engine.applicationQuit();
  return won == hunts ? 0 : 1;
}

int App::profile(const std::string& action) {
  Engine engine;
  GameSetup::prepare(engine, options(true));
  SaveManangr* saves = SaveManangr::Get();
  if (action == "reset") {
    saves->DataInitialize();
    std::cout << "The profile in " << dataDir() << " starts anew." << std::endl;
    return 0;
  }
  std::cout << saves->PlayerInfo.ToJson() << std::endl;
  return 0;
}

int App::shot(int level, const std::string& out) {
  Engine engine;
  GameSetup::prepare(engine, options(true));
  RenderConfig config;
  config.mode = DisplayMode::Offscreen;
  if (engine.system<RenderSystem>().open(config) == DisplayMode::Headless) {
    std::cerr << "wildscope: no picture can be drawn here (no offscreen context)\n";
    return 1;
  }
  MyGame::Create();
  SaveManangr::Get();
  GameManager::Get()->level = level;
  engine.scenes().loadScene(LevelSceneRule::SceneFor(level));
  for (int i = 0; i < 30; ++i) engine.step(kBotDelta);
  if (!engine.system<RenderSystem>().capturePng(out)) return 1;
  std::cout << "Level " << level << " written to " << out << std::endl;
  return 0;
}

}  // namespace ws
