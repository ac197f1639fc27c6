/*
 * Measures frames on the steady clock, so changes to the system's date do not disturb them; pace()
 * counts its deadline from the last tick(), so work already done in the frame shortens the sleep.
 */
#include "app/FrameClock.h"

#include <thread>

namespace ws {

float FrameClock::tick() {
  Clock::time_point now = Clock::now();
  float seconds = started_ ? std::chrono::duration<float>(now - last_).count() : 0;
  last_ = now;
  started_ = true;
  return seconds;
}

void FrameClock::pace(int fps) const {
  if (fps <= 0 || !started_) return;
  auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  std::this_thread::sleep_until(last_ + frame);
}

}  // namespace ws
