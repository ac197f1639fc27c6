#pragma once
// How long the game takes to come up: each phase of the start is logged at debug level with the
// seconds since the run began ("start-up: renderer open at 0.061 s"), up to the first frame
// and the start screen's "Click to continue".
#include <chrono>
#include <string_view>

namespace ws {

class Engine;

class StartupTimeline {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  explicit StartupTimeline(TimePoint launched) : launched_(launched) {}

  // Logs the phase just done; returns its seconds since launch.
  double mark(std::string_view phase) const;
  // Call after each frame: marks the first frame, the home scene ready behind the start screen
  // and the prompt shown, each once.
  void afterFrame(Engine& engine);
  bool promptShown() const { return promptShown_; }

 private:
  TimePoint launched_;
  bool firstFrame_ = false, homeReady_ = false, promptShown_ = false;
};

}  // namespace ws
