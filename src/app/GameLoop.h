#pragma once
// Runs frames of an engine until it asks to quit, a frame limit is reached or a condition holds.
// With a fixed delta no clock is read (tests, the bot, seeded replays); otherwise frames follow
// real time and are paced to the target frame rate.
#include <functional>

namespace ws {

class Engine;

class GameLoop {
 public:
  GameLoop(Engine& engine, float fixedDelta) : engine_(engine), fixedDelta_(fixedDelta) {}
  // Stops at SIGINT/SIGTERM too (the app's quit). Returns the frames run.
  long run(long maxFrames, const std::function<bool()>& finished = {});
  static void installSignalHandlers();
  static bool signalled();

 private:
  Engine& engine_;
  float fixedDelta_;
};

}  // namespace ws
