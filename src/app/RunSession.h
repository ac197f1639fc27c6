#pragma once
// A run of the game that comes out the same every time from the same start: fixed-step scene
// loads, the engine's random source seeded, the wall clock simulated from a given moment, the
// settings and the profile taken from the start rather than from the computer. The simulator's
// hunts, recordings and replays all run this way.
#include <filesystem>
#include <memory>
#include <string>

#include "app/Replay.h"
#include "app/RunOutcome.h"
#include "app/SimulatedClock.h"

namespace ws {

class Engine;
class Settings;

class RunSession {
 public:
  // Sets `engine` up in `dataDir` (a folder of the run's own) from `start`; renders in
  // `display` ("headless", "offscreen" or "window"). Loads the start screen.
  RunSession(Engine& engine, const std::filesystem::path& dataDir, const Replay::Start& start, const std::string& display);
  // Sets `engine` up for a recording of the player's own game: settings and profile as they are.
  static Replay::Start startOfRecording(Engine& engine, uint64_t seed, float dt);
  // The settings as the game uses them (the file's values after the game's corrections), as a
  // recording keeps them.
  static Json settingsInForce(const Settings& settings);
  // A fresh folder for one run, in memory where the system has a place for that.
  static std::filesystem::path freshFolder(const std::string& prefix);

  // One frame of `dt` real seconds.
  void step(float dt);
  int frames() const { return frames_; }
  // What the run came to so far (the profile as it is in memory).
  Replay::Outcome outcome() const { return outcome_.outcome(frames_); }

 private:
  Engine& engine_;
  std::unique_ptr<SimulatedClock> clock_;
  int frames_ = 0;
  RunOutcome outcome_;
};

}  // namespace ws
