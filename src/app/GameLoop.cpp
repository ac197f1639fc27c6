/*
 * Steps an engine frame by frame and checks before each step whether to stop: a quit request, a
 * signal, the frame limit or the caller's condition. The signal flag is shared by the whole
 * process and is not reset here, so a run() after a signal returns 0 at once.
 */
#include "app/GameLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/scene/Engine.h"

namespace ws {

namespace {
// Set from the signal handler; only read by the loop.
std::atomic<bool> stopSignal{false};
// Only sets a flag, since little else may be done inside a signal handler.
void onSignal(int) { stopSignal = true; }
}  // namespace

void GameLoop::installSignalHandlers() {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
}

bool GameLoop::signalled() { return stopSignal; }

long GameLoop::run(long maxFrames, const std::function<bool()>& finished) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  long frames = 0;
  while (!engine_.quitRequested() && !stopSignal && (maxFrames <= 0 || frames < maxFrames)) {
    // Asked before the step, so a condition that already holds runs no frame.
    if (finished && finished()) break;
    float dt = fixedDelta_;
    if (dt <= 0) {
      auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    engine_.step(dt);
    ++frames;
    int fps = engine_.time().targetFrameRate();
    if (fixedDelta_ <= 0 && fps > 0) {
      // The deadline counts from the frame's start: at 50 fps, a step of 15 ms leaves about 5 ms
      // of sleep.
      auto frameEnd = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      std::this_thread::sleep_until(frameEnd);
    }
  }
  return frames;
}

}  // namespace ws
