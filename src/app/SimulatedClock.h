#pragma once
// The wall clock of a run that must come out the same every time (simulated hunts, recordings
// and their replays): it starts at a given date and time and moves on with each frame's real
// delta instead of with the computer's clock.
#include "platform/runtime/LocalDateTime.h"

namespace ws {

class Engine;

class SimulatedClock {
 public:
  // A spring morning; any fixed moment would do.
  static LocalDateTime defaultStart() { return {2026, 4, 18, 9, 0, 0}; }

  SimulatedClock(Engine& engine, const LocalDateTime& start);
  // Moves the clock on by one frame of `realDelta` seconds.
  void advance(float realDelta);

 private:
  Engine& engine_;
  double pending_ = 0;  // seconds not yet passed on (the clock counts whole seconds)
};

}  // namespace ws
