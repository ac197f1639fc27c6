#pragma once
// The state and clock of one tween: delay, duration, easing, loops, callbacks, an optional
// target object, and what happens when it plays, completes or is killed. Subclasses say what a
// position means (a value between a start and an end, a jump, a timeline of other tweens).
// Callers hold tweens through the Tween handle; the TweenSystem advances them every frame.
#include <functional>
#include <limits>
#include <memory>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace ws {

enum class LoopType {
  Restart,  // every loop starts again from the start value
  Yoyo,     // every other loop plays back from the end to the start
};

class SequenceCore;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  static constexpr int kInfiniteLoops = -1;

  explicit TweenCore(float duration);
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings.
  float delay = 0;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;  // advance by unscaled (real) time instead of game time
  bool autoKill = true;   // killed once complete; without it a finished tween can be restarted
  bool relative = false;  // the end value is an offset from the start value
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  void setLoops(int count, LoopType type);
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  // The object the tween animates; once it is destroyed the tween is killed without callbacks.
  void setTarget(Object* target);
  Object* target() const { return target_.get(); }
  bool hasTarget() const { return hasTarget_; }
  bool targetLost() const { return hasTarget_ && !target_.get(); }

  float duration() const { return duration_; }
  // Delay included, all loops; infinity for infinite loops.
  float fullDuration() const;

  // State.
  bool isKilled() const { return killed_; }
  bool isComplete() const { return complete_; }
  bool isPaused() const { return paused_; }
  bool isPlaying() const { return !killed_ && !paused_ && !complete_; }
  bool isSequenced() const { return parent_ != nullptr; }
  bool hasStarted() const { return started_; }
  // Time played since the delay ended, over all loops.
  float elapsed() const;
  int completedLoops() const { return loop_; }

  // Control (ignored on a tween that is part of a sequence: the sequence plays it).
  void kill(bool complete = false);
  void complete();
  void restart(bool includeDelay = true);
  void pause() { paused_ = true; }
  void play() { paused_ = false; }

  // One frame: `dt` seconds of the tween's own clock (game or unscaled).
  void update(float dt);

 protected:
  friend class SequenceCore;

  // Reads start values; called once, when the tween first moves after its delay.
  virtual void startup() {}
  // Shows the state at `eased` (0 = start, 1 = end; may overshoot).
  virtual void applyEased(float /*eased*/) {}
  // Shows the state at `position` seconds into loop `loop`; `callbacks` is false while the
  // tween is being rewound or jumped without playing.
  virtual void applyPosition(float position, int loop, bool callbacks);
  virtual void markKilled();

  // Moves to `time` seconds of play (delay excluded) when placed in a sequence.
  void seek(float time, bool callbacks);
  // Shows the start state again, as before the first frame of play.
  virtual void rewind();
  void ensureStarted();
  void finish(bool callbacks);
  void setDuration(float d) { duration_ = d; }
  // The eased fraction at `position` of loop `loop` (Yoyo loops of odd index play backwards).
  float easedAt(float position, int loop) const;
  TweenCore& root();
  // Bumped by every control call, so a loop can tell that a callback restarted or killed it.
  unsigned epoch() const { return epoch_; }

 private:
  void advance(float dt);

  float duration_;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ref<Object> target_;
  bool hasTarget_ = false;
  SequenceCore* parent_ = nullptr;

  bool killed_ = false;
  bool complete_ = false;
  bool paused_ = false;
  bool started_ = false;
  float delayElapsed_ = 0;
  int loop_ = 0;         // loops played to their end
  float position_ = 0;   // seconds into the current loop
  unsigned epoch_ = 0;
};

}  // namespace ws
