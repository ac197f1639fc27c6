#pragma once
// `wildscope sim`: the bot hunts round after round, headless and fixed-step, on a profile of its
// own (a fresh one in a temporary folder unless --data-dir names one), and sums up.
#include "app/AppOptions.h"

namespace ws {

struct SimOptions {
  int rounds = 3;
};

class SimCommand {
 public:
  static constexpr int kFramesPerRound = 60 * 60 * 10;

  SimCommand(AppOptions app, SimOptions sim) : app_(std::move(app)), sim_(sim) {}
  int run();

 private:
  AppOptions app_;
  SimOptions sim_;
};

}  // namespace ws
