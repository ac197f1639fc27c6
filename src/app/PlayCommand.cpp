#include "app/PlayCommand.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

#include "app/FrameClock.h"
#include "app/GameModules.h"
#include "app/QuitSignal.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Paths.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "ui/home/DemoHunter.h"

namespace ws {

namespace {

constexpr float kStepOfDemo = 1.0f / 60.0f;
constexpr int kFramesAfterRound = 120;

bool displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

RenderConfig renderConfig(DisplayMode mode, const PlayOptions& play) {
  RenderConfig config;
  config.mode = mode;
  config.width = play.width;
  config.height = play.height;
  config.fullscreen = play.fullscreen;
  return config;
}

}  // namespace

int PlayCommand::run() {
  QuitSignal::install();
  bool demo = app_.headless || app_.offscreen;
  Engine engine;
  GameModules::prepare(engine, app_, demo || app_.fixedDt > 0);
  RenderSystem& render = engine.system<RenderSystem>();

  if (app_.headless) return runDemo(engine, DisplayMode::Headless);
  if (app_.offscreen) return runDemo(engine, render.open(renderConfig(DisplayMode::Offscreen, play_)));
  if (!displayAvailable()) {
    DisplayMode mode = render.open(renderConfig(DisplayMode::Offscreen, play_));
    std::cout << (mode == DisplayMode::Offscreen ? "No display: playing the demo hunt offscreen."
                                                 : "No display and no offscreen rendering: playing the demo hunt "
                                                   "without pictures.")
              << std::endl;
    engine.scenes().setDeterministic(true);
    return runDemo(engine, mode);
  }
  DisplayMode mode = render.open(renderConfig(DisplayMode::Window, play_));
  if (mode != DisplayMode::Window) {
    std::cout << "The window could not be opened: playing the demo hunt "
              << (mode == DisplayMode::Offscreen ? "offscreen." : "without pictures.") << std::endl;
    engine.scenes().setDeterministic(true);
    return runDemo(engine, mode);
  }
  return runWindow(engine);
}

int PlayCommand::runWindow(Engine& engine) {
  engine.system<AudioSystem>().open(AudioConfig{AudioOutput::Device, "", ""});
  engine.scenes().loadScene("StartScene");
  DemoHunter hunter(engine);
  FrameClock clock;
  clock.tick();
  int afterRound = 0;  // frames shown since the bot's round ended
  for (int frame = 0; play_.frames == 0 || frame < play_.frames; ++frame) {
    if (play_.autoplay && !hunter.done()) hunter.beforeFrame();
    // The bot's round is over: show the home screen a moment, then close.
    if (play_.autoplay && hunter.done() && ++afterRound > kFramesAfterRound) break;
    float dt = app_.fixedDt > 0 ? app_.fixedDt : clock.tick();
    engine.step(dt);
    if (engine.quitRequested() || QuitSignal::received()) break;
    clock.pace(engine.time().targetFrameRate());
    if (app_.fixedDt > 0) clock.tick();
  }
  // Closing the window (or a quit signal) writes the profile.
  engine.applicationQuit();
  engine.system<AudioSystem>().close();
  if (play_.autoplay) std::cout << hunter.summary() << std::endl;
  return 0;
}

std::filesystem::path PlayCommand::demoFolder() const {
  if (!play_.shots.empty()) return play_.shots;
  return Paths::dataDir(app_.dataDir) / ("demo-" + timeStamp());
}

int PlayCommand::runDemo(Engine& engine, DisplayMode mode) {
  const bool pictures = mode != DisplayMode::Headless;
  const std::filesystem::path folder = demoFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::cerr << "The demo's folder " << folder << " cannot be made: " << ec.message() << std::endl;
    return 1;
  }
  RenderSystem& render = engine.system<RenderSystem>();
  AudioSystem& audio = engine.system<AudioSystem>();
  // The sound is recorded as it plays, so the demo keeps to real time while it records.
  bool recording = pictures && audio.open({AudioOutput::Recording, "", folder / "sound.wav"}) == AudioOutput::Recording;
  if (pictures || recording) std::cout << "Pictures and sound of the demo hunt go to " << folder.string() << std::endl;

  engine.scenes().loadScene("StartScene");
  DemoHunter hunter(engine);
  int picture = 0;
  hunter.onMoment = [&](const std::string& moment) {
    if (!pictures) return;
    std::filesystem::path file = folder / (std::to_string(++picture) + "-" + moment + ".png");
    render.capturePng(file);
  };
  const float dt = app_.fixedDt > 0 ? app_.fixedDt : kStepOfDemo;
  const int limit = play_.frames > 0 ? play_.frames : kDemoFrameLimit;
  FrameClock clock;
  for (int frame = 0; frame < limit && !hunter.done(); ++frame) {
    clock.tick();
    hunter.beforeFrame();
    engine.step(dt);
    if (engine.quitRequested() || QuitSignal::received()) break;
    if (recording) clock.pace(static_cast<int>(1 / dt + 0.5f));
  }
  if (!hunter.done()) hunter.stop(QuitSignal::received() || engine.quitRequested() ? "asked to quit" : "out of time");
  engine.applicationQuit();
  audio.close();
  std::cout << hunter.summary() << std::endl;
  return hunter.round().finished ? 0 : 1;
}

}  // namespace ws
