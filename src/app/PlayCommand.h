#pragma once
// `wildscope play`: the game in a window, a person playing with the mouse. With no display (or
// with --offscreen or --headless) the demo hunt: a bot plays the current level through the
// input system, the app keeps pictures of its moments and the sound, and ends with one line.
// --record writes a replay of any of these runs; --replay plays one back to the same end.
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/ReplayWriter.h"
#include "app/RunOutcome.h"
#include "app/SimulatedClock.h"
#include "app/StartupTimeline.h"
#include "platform/render/DisplayMode.h"

namespace ws {

class Engine;

struct PlayOptions {
  bool autoplay = false;
  int frames = 0;         // 0: until the window closes or the demo ends
  std::string shots;      // folder of the demo's pictures and sound; empty: one named in the data folder
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;  // --width or --height: otherwise a window takes the settings' size
  bool fullscreen = false;
  std::string record;  // replay file to write
  std::string replay;  // replay file to play back
};

class PlayCommand {
 public:
  // The longest demo hunt, in frames of 1/60 s (it ends by itself long before).
  static constexpr int kDemoFrameLimit = 60 * 60 * 15;

  PlayCommand(AppOptions app, PlayOptions play)
      : app_(std::move(app)), play_(std::move(play)), startup_(app_.launched) {}
  int run();

 private:
  int runWindow(Engine& engine);
  // Opens the sound device (after the first frame in a window).
  void openSound(Engine& engine);
  int runDemo(Engine& engine, DisplayMode mode);
  int runReplay();
  std::filesystem::path demoFolder() const;
  // With --record: starts the replay file and the simulated clock; false when it cannot.
  bool startRecording(Engine& engine, float dt);
  // Once before every engine step while recording.
  void beforeRecordedStep(int frame, float dt);
  void finishRecording(int frames);

  AppOptions app_;
  PlayOptions play_;
  StartupTimeline startup_;
  std::unique_ptr<ReplayWriter> recorder_;
  std::unique_ptr<SimulatedClock> recordClock_;
  std::unique_ptr<RunOutcome> recordOutcome_;
  int recordFrame_ = 0;
  float recordDt_ = 0;
};

}  // namespace ws
