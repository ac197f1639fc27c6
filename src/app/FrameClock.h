#pragma once
// Frame timing of the app: the real time each frame took, and waiting so that frames come no
// faster than a target rate (vsync may already hold them back).
#include <chrono>

namespace ws {

class FrameClock {
 public:
  // Seconds since the previous call (0 on the first).
  float tick();
  // Sleeps until 1/fps s have passed since the last tick(); nothing for fps <= 0.
  void pace(int fps) const;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_{};
  bool started_ = false;
};

}  // namespace ws
