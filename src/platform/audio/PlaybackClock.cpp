/*
 * Works out the play position on demand, as a stored base plus the time since a mark times the
 * rate, so nothing has to run each frame. Pausing freezes the sum in the base.
 */
#include "platform/audio/PlaybackClock.h"

#include <algorithm>
#include <cmath>

namespace ws {

void PlaybackClock::start(double now, float offset) {
  started_ = true;
  paused_ = false;
  base_ = std::max(0.0f, offset);
  since_ = now;
}

void PlaybackClock::stop() {
  started_ = false;
  paused_ = false;
  base_ = 0;
}

void PlaybackClock::pause(double now) {
  if (!started_ || paused_) return;
  base_ = elapsed(now);
  paused_ = true;
}

void PlaybackClock::resume(double now) {
  if (!started_ || !paused_) return;
  paused_ = false;
  // The mark moves to now, so the time spent paused is not counted.
  since_ = now;
}

void PlaybackClock::setRate(double now, float rate) {
  // Banks the time so far at the old rate: started at 10 with rate 1 and set to 2 at 14, the clock
  // reads 4 + 2 * 2 = 8 at 16.
  base_ = elapsed(now);
  since_ = now;
  rate_ = std::max(0.0f, rate);
}

void PlaybackClock::seek(double now, float offset) {
  base_ = std::max(0.0f, offset);
  since_ = now;
}

float PlaybackClock::elapsed(double now) const {
  if (!started_) return 0;
  if (paused_) return base_;
  return base_ + static_cast<float>(std::max(0.0, now - since_)) * rate_;
}

bool PlaybackClock::playing(double now, float length, bool loop) const {
  if (!started_ || paused_) return false;
  return loop ? length > 0 : elapsed(now) < length;
}

float PlaybackClock::position(double now, float length, bool loop) const {
  if (!started_ || length <= 0) return 0;
  float e = elapsed(now);
  if (loop) return std::fmod(e, length);
  return e < length ? e : 0;  // a finished sound rewinds, as a stopped one does
}

}  // namespace ws
