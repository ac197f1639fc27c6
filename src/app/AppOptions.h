#pragma once
// The options every command of the game takes.
#include <chrono>
#include <cstdint>
#include <string>

namespace ws {

struct AppOptions {
  std::string dataDir;  // empty: the XDG data folder
  uint64_t seed = 1;
  bool headless = false;
  bool offscreen = false;
  float fixedDt = 0;  // 0: the real clock (window), 1/60 s elsewhere
  std::string audioDevice;  // empty: the setting "audioDevice", else the default device
  std::string logLevel = "warn";  // the console shows problems only; "info" tells the whole story
  // When the run began (the options are made first thing): start-up phases are timed from it.
  std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

}  // namespace ws
