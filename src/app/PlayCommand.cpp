/*
 * Runs the game in one of three ways, chosen in run(): a replay first, then the demo hunt, else
 * the window. Each way prepares an engine, steps it frame by frame, calls applicationQuit() and
 * then reports an exit status. The window run keeps its engine and loop state in members because
 * its frames are callbacks of MainLoop, while the demo and the replay loop over an engine of their
 * own. Recording is shared by window and demo: startRecording() before the first scene,
 * beforeRecordedStep() before each step, finishRecording() after applicationQuit().
 */
#include "app/PlayCommand.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

#include <spdlog/fmt/fmt.h>

#include "app/TimeStamp.h"
#include "app/FrameClock.h"
#include "app/GameModules.h"
#include "app/QuitSignal.h"
#include "core/PlayerSettings.h"
#include "platform/core/Settings.h"
#include "app/ReplayReader.h"
#include "app/RunSession.h"
#include "platform/input/InputSystem.h"
#include "platform/runtime/Clock.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Paths.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "app/DemoHunter.h"
#include "platform/setup/MainLoop.h"
#include "app/ExitStatus.h"
#include "app/ThrowawayFolder.h"
#include "core/SaveManager.h"
#include "platform/render/Window.h"

namespace ws {

namespace {

// Real seconds of a demo frame when no fixed step is given; a window recording uses it as the
// replay's starting step.
constexpr float kStepOfDemo = 1.0f / 60.0f;
// Frames a window still runs after the bot's round, two seconds at 60 frames a second.
constexpr int kFramesAfterRound = 120;
// An offscreen replay keeps a picture every this many frames.
constexpr int kReplayPictureFrames = 300;

RenderConfig renderConfig(DisplayMode mode, const PlayOptions& play) {
  RenderConfig config;
  config.mode = mode;
  config.width = play.width;
  config.height = play.height;
  config.fullscreen = play.fullscreen;
  return config;
}

// A window takes the player's size and fullscreen choice unless the command line gives its own.
RenderConfig windowConfig(const Settings& settings, const PlayOptions& play) {
  RenderConfig config = renderConfig(DisplayMode::Window, play);
  const PlayerSettings player = PlayerSettings::Current(settings);
  const PlayerSettings::WindowSize& size = PlayerSettings::FindWindowSize(player.windowSize);
  if (!play.sizeGiven) {
    config.width = size.width;
    config.height = size.height;
  }
  // Either side can turn fullscreen on, so the command line cannot turn off what the player's
  // settings ask for.
  config.fullscreen = play.fullscreen || player.fullscreen;
  config.icon = Paths::generatedDir() / "Resources" / "Icon" / "Wildscope.png";
  return config;
}

}  // namespace

// startup_ reads app_, not the moved-from parameter. That works because the class declares app_
// before startup_, and members are initialised in order of declaration.
PlayCommand::PlayCommand(AppOptions app, PlayOptions play)
    : app_(std::move(app)), play_(std::move(play)), startup_(app_.launched) {}

// Defined here because the header only declares Engine, and destroying the unique_ptr to it needs
// the full type. window_ is declared after engine_, so it is destroyed first, while the engine its
// hunter was built on still exists.
PlayCommand::~PlayCommand() = default;

bool PlayCommand::displayAvailable() { return Window::displayAvailable(); }

bool PlayCommand::isDemo(const AppOptions& app) { return app.headless || app.offscreen || !displayAvailable(); }

// Follows the same order of choices as run(), so the two must change together.
std::filesystem::path PlayCommand::profileFolder(const AppOptions& app, const PlayOptions& play) {
  if (!play.replay.empty()) return {};
  if (isDemo(app)) return play.shots.empty() ? std::filesystem::path() : std::filesystem::path(play.shots);
  return Paths::dataDir(app.dataDir);
}

int PlayCommand::run() {
  QuitSignal::install();
  if (!play_.replay.empty()) return runReplay();
  startup_.mark("command line read");
  if (isDemo(app_)) return runDemo();
  engine_ = std::make_unique<Engine>();
  Engine& engine = *engine_;
  // A recording loads scenes by frame, as its replay will.
  GameModules::prepare(engine, app_, app_.fixedDt > 0 || !play_.record.empty());
  startup_.mark("game set up");
  RenderSystem& render = engine.system<RenderSystem>();
  // open() returns the mode it really got; anything but a window ends the run here instead of
  // falling back to the demo.
  if (render.open(windowConfig(engine.settings(), play_)) != DisplayMode::Window)
    return windowFailed(render.openProblem());
  return runWindow(engine);
}

// There is a desktop, but no window on it: the player is told there, and nothing plays by itself.
int PlayCommand::windowFailed(const std::string& why) {
  const std::string text = "The game's window cannot be opened: " + why +
                           ".\nWildscope needs OpenGL 3.3. Your profile is not touched.\n"
                           "To watch the demo hunt without a window: wildscope play --offscreen";
  std::cerr << text << std::endl;
  Window::showError("Wildscope cannot start", text);
  return ExitStatus::kFailed;
}

// Progress that could not be written is said, and the run does not end as done.
int PlayCommand::savedOrSaySo(int status) const {
  // Without a SaveManager there is no save to judge, so the status passes through. A failed save
  // replaces even a good status with kFailed.
  const SaveManager* save = SaveManager::Find();
  if (!save || save->canSave()) return status;
  std::cerr << "Progress was not saved: " << save->saveProblem() << "." << std::endl;
  return ExitStatus::kFailed;
}

int PlayCommand::runWindow(Engine& engine) {
  startup_.mark("window open");
  // F11 is the player's choice as much as the settings' box: the next start keeps it.
  engine.system<RenderSystem>().setFullscreenKeyListener([&engine](bool on) {
    // The current settings are read afresh at each key press and one field is changed, so other
    // choices made since the start are not overwritten.
    PlayerSettings player = PlayerSettings::Current(engine.settings());
    player.fullscreen = on;
    player.Save(engine.settings(), true);
  });
  // Comes before the first scene is asked for, so the recording's starting state is taken before
  // any frame has run.
  if (!startRecording(engine, app_.fixedDt > 0 ? app_.fixedDt : kStepOfDemo)) return 1;
  engine.scenes().loadScene("StartScene");
  startup_.mark("start scene asked for");
  window_ = std::make_unique<WindowRun>(engine);
  // The clock starts here, so the first frame's measured time does not reach back over the setup.
  window_->clock.tick();
  return MainLoop::run([this] { return windowFrame(); }, [this] { return finishWindow(); });
}

bool PlayCommand::windowFrame() {
  Engine& engine = *engine_;
  WindowRun& run = *window_;
  // Tested before the step: with a limit of 10, frames 0 to 9 run and the next call ends the loop.
  // 0 means no limit.
  if (play_.frames != 0 && run.frame >= play_.frames) return false;
  if (play_.autoplay && !run.hunter.done()) run.hunter.beforeFrame();
  // The bot's round is over: show the home screen a moment, then close.
  if (play_.autoplay && run.hunter.done() && ++run.afterRound > kFramesAfterRound) return false;
  float dt = app_.fixedDt > 0 ? app_.fixedDt : run.clock.tick();
  // Must come right before the step: the input observer files what arrives under the frame number
  // and step noted here.
  beforeRecordedStep(run.frame, dt);
  engine.step(dt);
  startup_.afterFrame(engine);
  // The start screen's first frame plays nothing: the sound device, slow to open on some
  // desktops, comes after it.
  if (run.frame == 0) openSound(engine);
  ++run.frame;
  // Looked at after the step, so a quit request lets the current frame finish.
  if (engine.quitRequested() || QuitSignal::received()) return false;
  if (!MainLoop::pacedByPage()) run.clock.pace(engine.time().targetFrameRate());
  // With a fixed step the tick that measures dt above is skipped; this one keeps the clock going
  // for the next pace().
  if (app_.fixedDt > 0) run.clock.tick();
  return true;
}

// The order matters: applicationQuit() comes before finishRecording(), so the recorded outcome is
// taken after the game has done its closing work. Frames count from 0, so a last frame of 99 makes
// 100 frames.
int PlayCommand::finishWindow() {
  Engine& engine = *engine_;
  // Closing the window (or a quit signal) writes the profile.
  engine.applicationQuit();
  finishRecording(recordFrame_ + 1);
  engine.system<AudioSystem>().close();
  if (play_.autoplay) std::cout << window_->hunter.summary() << std::endl;
  return savedOrSaySo(ExitStatus::kOk);
}

void PlayCommand::openSound(Engine& engine) {
  // The command line's device, else the settings'; one that cannot be opened gives way to the
  // default device (the log says so).
  const std::string device =
      app_.audioDevice.empty() ? engine.settings().getString("audioDevice") : app_.audioDevice;
  AudioSystem& audio = engine.system<AudioSystem>();
  // The second attempt is for a named device only. With an empty name the default has just been
  // tried, and the game goes on silent.
  if (audio.open(AudioConfig{AudioOutput::Device, device, ""}) == AudioOutput::Silent && !device.empty())
    audio.open(AudioConfig{AudioOutput::Device, "", ""});
  startup_.mark("sound open");
}

// Without a folder named, the time stamp in the name keeps the pictures and profiles of separate
// demos apart.
std::filesystem::path PlayCommand::demoFolder() const {
  if (!play_.shots.empty()) return play_.shots;
  return Paths::dataDir(app_.dataDir) / ("demo-" + timeStamp());
}

int PlayCommand::runDemo() {
  // The demo hunts on a profile of its own: in its folder, or in one that goes with the run.
  std::unique_ptr<ThrowawayFolder> throwaway;
  // Only a headless demo without a named folder gets the throwaway one, as it leaves no pictures
  // to keep. The pointer is declared before the engine, so the folder outlives everything that
  // uses it.
  if (app_.headless && play_.shots.empty()) throwaway = std::make_unique<ThrowawayFolder>("wildscope-demo-");
  const std::filesystem::path folder = throwaway ? throwaway->path() : demoFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::cerr << "The demo's folder " << folder.string() << " cannot be made: " << ec.message() << std::endl;
    return ExitStatus::kFailed;
  }
  // A copy of the options with the data folder swapped, so the modules are prepared on the demo's
  // profile rather than the player's.
  AppOptions demo = app_;
  demo.dataDir = folder.string();
  Engine engine;
  GameModules::prepare(engine, demo, true);
  startup_.mark("game set up");
  // Stays Headless unless a renderer opens. open() may also come back with Headless, and the demo
  // then plays on without pictures.
  DisplayMode mode = DisplayMode::Headless;
  if (!app_.headless) mode = engine.system<RenderSystem>().open(renderConfig(DisplayMode::Offscreen, play_));
  // With neither flag given, the missing display is what led here, so the player is told why no
  // window came.
  if (!app_.headless && !app_.offscreen) std::cout << "No display: playing the demo hunt." << std::endl;
  if (!app_.headless && mode == DisplayMode::Headless) std::cout << "No offscreen rendering: the demo hunt has no pictures." << std::endl;
  std::cout << (throwaway ? std::string("The demo hunt plays on a throwaway profile")
                          : "The demo hunt plays on a profile of its own in " + folder.string())
            << ": yours is not touched." << std::endl;
  return runDemo(engine, mode, folder);
}

int PlayCommand::runDemo(Engine& engine, DisplayMode mode, const std::filesystem::path& folder) {
  const bool pictures = mode != DisplayMode::Headless;
  RenderSystem& render = engine.system<RenderSystem>();
  AudioSystem& audio = engine.system<AudioSystem>();
  // The sound is rendered as game time passes, so the demo runs as fast as it can draw.
  startup_.mark(pictures ? "renderer open" : "no renderer (headless)");
  // The && keeps a run without pictures from opening the sound file at all.
  bool recording = pictures && audio.open({AudioOutput::Recording, "", folder / "sound.wav"}) == AudioOutput::Recording;
  startup_.mark("sound open");
  if (pictures || recording) std::cout << "Pictures and sound of the demo hunt go to " << folder.string() << std::endl;

  const float dt = app_.fixedDt > 0 ? app_.fixedDt : kStepOfDemo;
  if (!startRecording(engine, dt)) return 1;
  engine.scenes().loadScene("StartScene");
  startup_.mark("start scene asked for");
  DemoHunter hunter(engine);
  int picture = 0;
  // The hunter calls this at its moments. The counter goes in front, so the files read in order of
  // play: "1-" and the moment's name, then "2-" and the next.
  hunter.onMoment = [&](const std::string& moment) {
    if (!pictures) return;
    std::filesystem::path file = folder / (std::to_string(++picture) + "-" + moment + ".png");
    render.capturePng(file);
  };
  // Without a frame limit of its own the demo stops after 60 * 60 * 15 = 54000 frames, 15 minutes
  // of game time at 1/60 s.
  const int limit = play_.frames > 0 ? play_.frames : kDemoFrameLimit;
  for (int frame = 0; frame < limit && !hunter.done(); ++frame) {
    hunter.beforeFrame();
    beforeRecordedStep(frame, dt);
    engine.step(dt);
    startup_.afterFrame(engine);
    if (engine.quitRequested() || QuitSignal::received()) break;
  }
  // A hunt cut short must be told why before its summary is printed; a quit request is told apart
  // from the frame limit.
  if (!hunter.done()) hunter.stop(QuitSignal::received() || engine.quitRequested() ? "asked to quit" : "out of time");
  engine.applicationQuit();
  finishRecording(recordFrame_ + 1);
  audio.close();
  std::cout << hunter.summary() << std::endl;
  // Success needs a finished round as well as a saved profile, so a demo that was stopped early
  // ends as failed.
  return savedOrSaySo(hunter.round().finished ? ExitStatus::kOk : ExitStatus::kFailed);
}

bool PlayCommand::startRecording(Engine& engine, float dt) {
  if (play_.record.empty()) return true;
  // The game reads the wall clock through a simulated one from here on, so a replay reads the
  // same dates and times.
  recordClock_ = std::make_unique<SimulatedClock>(engine, engine.system<Clock>().now());
  recorder_ = std::make_unique<ReplayWriter>();
  std::string why;
  if (!recorder_->open(play_.record, RunSession::startOfRecording(engine, app_.seed, dt), &why)) {
    std::cerr << "The replay " << play_.record << " " << why << "." << std::endl;
    return false;
  }
  recordOutcome_ = std::make_unique<RunOutcome>(engine);
  // The callback reads recordFrame_ and recordDt_ when input arrives, so it gets the values
  // beforeRecordedStep() set for the frame about to run.
  engine.system<InputSystem>().setArrivalObserver(
      [this](const std::vector<InputEvent>& events) { recorder_->frame(recordFrame_, recordDt_, events); });
  return true;
}

void PlayCommand::beforeRecordedStep(int frame, float dt) {
  if (!recorder_) return;
  // Looks at what the previous step left, so frame 0 has nothing to look at. After steps 0, 1 and
  // 2, the looks before 1 and 2 cover the first two, and finishRecording() covers the last.
  if (frame > 0) recordOutcome_->look();
  recordFrame_ = frame;
  recordDt_ = dt;
  // The clock moves on before the step, so game code run in this frame already reads the new time.
  recordClock_->advance(dt);
}

void PlayCommand::finishRecording(int frames) {
  if (!recorder_) return;
  recordOutcome_->look();
  recorder_->finish(recordOutcome_->outcome(frames));
  std::cout << "Replay written to " << play_.record << std::endl;
}

// Returns 0 when the run ends as recorded or has nothing to compare with, 1 when it comes out
// differently, and 2 when the file cannot be read.
int PlayCommand::runReplay() {
  Replay replay;
  try {
    replay = ReplayReader::read(play_.replay);
  } catch (const ReplayError& e) {
    std::cerr << "The replay cannot be played: " << e.what() << std::endl;
    return 2;
  }
  const std::string display = app_.headless ? "headless" : app_.offscreen || !displayAvailable() ? "offscreen" : "window";
  // A replay plays on the recording's profile in a folder of its own that goes with it: no data
  // folder's profile is ever read or written. Its pictures go where --shots says, else into the
  // data folder named (or the player's).
  const ThrowawayFolder dataDir("wildscope-replay-");
  const std::filesystem::path pictures = !play_.shots.empty() ? std::filesystem::path(play_.shots)
                                                              : Paths::dataDir(app_.dataDir) / ("replay-" + timeStamp());
  // The number of frames to step: the recorded total, else one past the last frame listed. A last
  // entry of 240 gives 241 frames, and a recording with no frames gives 0.
  const int last = replay.outcome ? replay.outcome->frames
                                  : replay.frames.empty() ? 0 : replay.frames.rbegin()->first + 1;
  // Declared outside the block so that it outlives the engine, which is destroyed at the block's
  // end, before the throwaway folder goes.
  Replay::Outcome outcome;
  {
    Engine engine;
    RunSession session(engine, dataDir.path(), replay.start, display);
    RenderSystem& render = engine.system<RenderSystem>();
    // The mode is asked of the renderer, not taken from the wish above, so sound and pictures
    // follow what was really opened.
    const bool window = render.mode() == DisplayMode::Window;
    const bool shots = render.mode() == DisplayMode::Offscreen;
    InputSystem& input = engine.system<InputSystem>();
    input.setReadDesktop(false);  // only the recording's input
    if (window) engine.system<AudioSystem>().open(AudioConfig{AudioOutput::Device, "", ""});
    std::error_code ec;
    if (shots) {
      std::filesystem::create_directories(pictures, ec);
      std::cout << "Pictures of the replay go to " << pictures.string() << std::endl;
    }
    FrameClock clock;
    clock.tick();
    for (int frame = 0; frame < last; ++frame) {
      float dt = replay.start.dt;
      // The recording lists only some frames. The others run with the start's step and no input.
      if (auto it = replay.frames.find(frame); it != replay.frames.end()) {
        if (it->second.dt) dt = *it->second.dt;
        for (const InputEvent& e : it->second.events) input.submit(e);
      }
      session.step(dt);
      // Also keeps the very last frame: a replay of 700 frames gives pictures of 0, 300, 600 and
      // 699.
      if (shots && (frame % kReplayPictureFrames == 0 || frame + 1 == last))
        render.capturePng(pictures / fmt::format("{:06}.png", frame));
      if (QuitSignal::received() || engine.quitRequested()) break;
      if (window) {
        // Plays at the recorded speed: a step of 1/60 s gives a rate of 60, the 0.5 rounding to
        // the nearest whole. The floor of 0.001 s avoids dividing by a step of 0, which a recorded
        // frame may have.
        clock.pace(static_cast<int>(1 / std::max(dt, 1e-3f) + 0.5f));
        clock.tick();
      }
    }
    // Called before the outcome is taken, as finishWindow() and runDemo() do while recording, so
    // both sides compare the same closing state.
    engine.applicationQuit();
    if (window) engine.system<AudioSystem>().close();
    outcome = session.outcome();
  }
  std::string said = fmt::format("level {}, score {}, {} kills, {} stars, {} gold", outcome.level, outcome.score,
                                 outcome.kills, outcome.stars, outcome.gold);
  if (!replay.outcome) {
    std::cout << "Replay " << play_.replay << ": " << said << " (the recording has no outcome to compare)" << std::endl;
    return 0;
  }
  // Takes the frame count out of the comparison; level, score, kills, stars, gold and the profile
  // text must all be equal.
  outcome.frames = replay.outcome->frames;
  if (outcome == *replay.outcome) {
    std::cout << "Replay " << play_.replay << ": " << said << ", as recorded" << std::endl;
    return 0;
  }
  const Replay::Outcome& r = *replay.outcome;
  std::cout << "Replay " << play_.replay << " came out differently: " << said << "; recorded level " << r.level
            << ", score " << r.score << ", " << r.kills << " kills, " << r.stars << " stars, " << r.gold << " gold"
            << (outcome.profile != r.profile ? ", and the profile differs" : "") << std::endl;
  return 1;
}

}  // namespace ws
