#pragma once
// What a run of the game came to, watched once a frame: the animals killed, the last result
// panel's level, score and stars, and the profile (gold and all) at the end.
#include "app/Replay.h"
#include "hunt/HuntTally.h"

namespace ws {

class Engine;

class RunOutcome {
 public:
  explicit RunOutcome(Engine& engine) : engine_(engine) {}
  void look();
  // So far, after `frames` frames.
  Replay::Outcome outcome(int frames) const;

 private:
  Engine& engine_;
  Replay::Outcome last_;
  HuntTally tally_;
  bool resultTaken_ = false;  // of the result panel shown now
};

}  // namespace ws
