/*
 * Moves a tween through its delay, loops and end. A free tween is driven by update, which hands
 * the frame's time to advance; a tween in a sequence is placed by seek instead. Both show the
 * state through applyPosition and end in finish. User callbacks can restart or kill the tween in
 * the middle of this, so the code notes the epoch beforehand and stops if it has changed; inside a
 * sequence the root's epoch counts, since control calls act there.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/SequenceCore.h"

namespace ws {
namespace {
// A tween far shorter than a frame skips whole loops it could not show anyway.
constexpr float kMaxLoopsPerStep = 64;
}  // namespace

TweenCore::TweenCore(float duration) : duration_(duration > 0 ? duration : 0) {}

void TweenCore::setLoops(int count, LoopType type) {
  loops_ = count < 0 ? kInfiniteLoops : std::max(count, 1);
  loopType_ = type;
}

void TweenCore::setTarget(Object* target) {
  target_ = Ref<Object>(target);
  hasTarget_ = target != nullptr;
}

float TweenCore::fullDuration() const {
  if (loops_ == kInfiniteLoops) return std::numeric_limits<float>::infinity();
  return delay + duration_ * static_cast<float>(loops_);
}

float TweenCore::elapsed() const {
  // finish leaves loop_ at loops_ and position_ at duration_, so the sum below would count one
  // loop too many: 3 loops of 2 s would give 8 instead of 6.
  if (complete_ && loops_ != kInfiniteLoops) return duration_ * static_cast<float>(loops_);
  return duration_ * static_cast<float>(loop_) + position_;
}

void TweenCore::kill(bool complete) {
  if (killed_ || parent_) return;
  if (complete) this->complete();
  ++epoch_;
  markKilled();
}

void TweenCore::complete() {
  if (killed_ || parent_ || complete_ || loops_ == kInfiniteLoops) return;
  ++epoch_;
  if (targetLost()) {
    markKilled();
    return;
  }
  delayElapsed_ = delay;
  ensureStarted();
  // Infinite time makes advance skip to the last loop and finish there, which is why endless loops
  // are turned away above.
  advance(std::numeric_limits<float>::infinity());
}

void TweenCore::restart(bool includeDelay) {
  if (killed_ || parent_) return;
  ++epoch_;
  if (targetLost()) {
    markKilled();
    return;
  }
  complete_ = false;
  paused_ = false;
  delayElapsed_ = includeDelay ? 0 : delay;
  loop_ = 0;
  position_ = 0;
  // startup does not run again, so the tween replays from the start value it read the first time.
  if (started_) rewind();
}

void TweenCore::update(float dt) {
  if (killed_ || parent_) return;
  // Checked before the paused and complete tests so that a resting tween is also killed once its
  // target is gone.
  if (targetLost()) {
    markKilled();
    return;
  }
  if (paused_ || complete_) return;
  if (delayElapsed_ < delay) {
    delayElapsed_ += dt;
    if (delayElapsed_ < delay) return;
    // With a delay of 0.5, 0.48 already waited and a frame of 0.03, about 0.01 is left to play.
    dt = delayElapsed_ - delay;  // the part of this frame left after the delay still plays
    delayElapsed_ = delay;
  }
  ensureStarted();
  advance(dt);
}

void TweenCore::advance(float dt) {
  const unsigned epoch = epoch_;
  if (duration_ <= 0) {
    applyPosition(0, 0, true);
    if (epoch_ == epoch && !killed_) finish(true);
    return;
  }
  float remaining = dt;
  for (;;) {
    const float room = duration_ - position_;
    // A step can cross a loop's end: with duration 1, position 0.75 and dt 0.5, the end is shown
    // first, then position 0.25 of the next loop.
    if (remaining < room) {
      position_ += remaining;
      applyPosition(position_, loop_, true);
      break;
    }
    remaining -= room;
    position_ = duration_;
    applyPosition(duration_, loop_, true);
    if (epoch_ != epoch || killed_) return;
    if (loops_ != kInfiniteLoops && loop_ + 1 >= loops_) {
      finish(true);
      return;
    }
    ++loop_;
    position_ = 0;
    if (remaining > duration_ * kMaxLoopsPerStep) {
      // Leaves at least one whole loop to be walked normally. With duration 0.5 and 100.25 s left,
      // 199 loops are skipped and 0.75 s remains; a finite tween stops skipping at its last loop.
      double whole = std::floor(static_cast<double>(remaining) / duration_) - 1;
      double left = loops_ == kInfiniteLoops ? whole : static_cast<double>(loops_ - 1 - loop_);
      int skip = static_cast<int>(std::max(0.0, std::min(whole, left)));
      loop_ += skip;
      remaining -= static_cast<float>(skip) * duration_;
    }
  }
  if (epoch_ != epoch || killed_) return;
  if (onUpdate) onUpdate();
}

void TweenCore::seek(float time, bool callbacks) {
  if (killed_) return;
  if (targetLost()) {
    // A child that has lost its target ends the whole sequence, not just itself.
    root().markKilled();
    return;
  }
  ensureStarted();
  const unsigned epoch = root().epoch();
  if (duration_ <= 0) {
    if (complete_) return;
    applyPosition(0, 0, callbacks);
    if (!killed_ && root().epoch() == epoch) finish(callbacks);
    return;
  }
  const float full = duration_ * static_cast<float>(loops_);
  time = std::clamp(time, 0.0f, full);
  // The cap keeps the exact end in the last loop: 3 loops of 2 s at time 6 give loop 2, position
  // 2, not the start of a fourth. The loop count must be finite here.
  int loop = std::min(static_cast<int>(time / duration_), loops_ - 1);
  loop_ = loop;
  position_ = time - duration_ * static_cast<float>(loop);
  applyPosition(position_, loop_, callbacks);
  if (killed_ || root().epoch() != epoch) return;
  if (time >= full) {
    finish(callbacks);
    return;
  }
  complete_ = false;
  if (callbacks && onUpdate) onUpdate();
}

void TweenCore::applyPosition(float position, int loop, bool) { applyEased(easedAt(position, loop)); }

float TweenCore::easedAt(float position, int loop) const {
  float t = duration_ > 0 ? position / duration_ : 1;
  // Mirrored before easing, so the way back retraces the same curve: a quarter into an odd loop
  // shows the eased value of 0.75.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
  return evaluateEase(ease, t);
}

void TweenCore::rewind() { applyPosition(0, 0, false); }

void TweenCore::ensureStarted() {
  if (started_) return;
  started_ = true;
  startup();
}

void TweenCore::finish(bool callbacks) {
  complete_ = true;
  if (loops_ != kInfiniteLoops) loop_ = loops_;
  position_ = duration_;
  // The state is already final here, so callbacks see a complete tween, and one that restarts it
  // changes the epoch and escapes the auto-kill below.
  const unsigned epoch = root().epoch();
  if (callbacks && onUpdate) onUpdate();
  if (killed_ || root().epoch() != epoch) return;
  if (callbacks && onComplete) onComplete();
  if (killed_ || root().epoch() != epoch || !complete_) return;
  if (autoKill && !parent_) markKilled();
}

void TweenCore::markKilled() { killed_ = true; }

TweenCore& TweenCore::root() {
  TweenCore* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace ws
