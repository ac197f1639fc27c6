#pragma once
// `wildscope play`: the game in a window, a person playing with the mouse. With no display (or
// with --offscreen or --headless) the demo hunt: a bot plays the current level through the
// input system, the app keeps pictures of its moments and the sound, and ends with one line.
// --record writes a replay of any of these runs; --replay plays one back to the same end.
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/DemoHunter.h"
#include "app/FrameClock.h"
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
  std::string shots;      // the demo's folder (its profile, pictures and sound), a replay's pictures
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;  // --width or --height: otherwise a window takes the settings' size
  bool fullscreen = false;
  std::string record;  // replay file to write
  std::string replay;  // replay file to play back
};

// Kept on the heap by its caller: in a browser the window's frames run after run() has handed
// them to the page, and they use the command's engine and state.
class PlayCommand {
 public:
  // The longest demo hunt, in frames of 1/60 s (it ends by itself long before).
  static constexpr int kDemoFrameLimit = 60 * 60 * 15;

  PlayCommand(AppOptions app, PlayOptions play);
  ~PlayCommand();
  int run();

  static bool displayAvailable();
  // The demo hunt runs instead of a window: asked for, or there is no display at all.
  static bool isDemo(const AppOptions& app);
  // The folder whose profile `play` with these options plays and writes; empty when the run
  // plays on a profile that goes with it (a replay, a demo without a folder named).
  static std::filesystem::path profileFolder(const AppOptions& app, const PlayOptions& play);

 private:
  // What the window's frames carry from one to the next.
  struct WindowRun {
    explicit WindowRun(Engine& engine) : hunter(engine) {}
    DemoHunter hunter;
    FrameClock clock;
    int frame = 0;
    int afterRound = 0;  // frames shown since the bot's round ended
  };

  int runWindow(Engine& engine);
  // One frame in the window; false once the game is over.
  bool windowFrame();
  int finishWindow();
  // Opens the sound device (after the first frame in a window).
  void openSound(Engine& engine);
  int windowFailed(const std::string& why);
  int savedOrSaySo(int status) const;
  int runDemo();
  int runDemo(Engine& engine, DisplayMode mode, const std::filesystem::path& folder);
  int runReplay();
  std::filesystem::path demoFolder() const;
  // With --record: starts the replay file and the simulated clock; false when it cannot.
  bool startRecording(Engine& engine, float dt);
  // Once before every engine step while recording.
  void beforeRecordedStep(int frame, float dt);
  void finishRecording(int frames);

  AppOptions app_;
  PlayOptions play_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<WindowRun> window_;
  StartupTimeline startup_;
  std::unique_ptr<ReplayWriter> recorder_;
  std::unique_ptr<SimulatedClock> recordClock_;
  std::unique_ptr<RunOutcome> recordOutcome_;
  int recordFrame_ = 0;
  float recordDt_ = 0;
};

}  // namespace ws
