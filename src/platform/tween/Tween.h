#pragma once
// What callers keep of a tween: a small handle that is safe to copy, store and use after the
// tween has finished or been killed (every call on a dead or empty handle does nothing).
//
//   Tween t = Tweens::localMoveX(tip.transform(), 0, 0.3f).setEase(Ease::Linear).setUpdate(true);
//   t.onComplete([this] { ... });
//   ...
//   t.kill();   // stops it where it is, without calling back
//
// Settings chain and apply at once; set the delay before the tween goes into a sequence.
#include <functional>
#include <memory>

#include "platform/tween/TweenCore.h"

namespace ws {

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  Tween& setDelay(float seconds);
  Tween& setEase(Ease ease);
  // true: unscaled (real) time, so the tween runs on while the time scale is 0.
  Tween& setUpdate(bool unscaled);
  // count -1 loops forever (not inside a sequence).
  Tween& setLoops(int count, LoopType type = LoopType::Restart);
  // The object (game object or component) the tween animates; when it is destroyed the tween
  // stops without calling back.
  Tween& setTarget(Object* target);
  Tween& setRelative(bool relative = true);
  // Off: a finished tween stays (complete, not playing) and can be restarted.
  Tween& setAutoKill(bool autoKill);
  Tween& onUpdate(std::function<void()> callback);
  Tween& onComplete(std::function<void()> callback);

  // Stops the tween for good; with `complete` it first jumps to the end and calls back.
  void kill(bool complete = false);
  // Jumps to the end (all loops) and calls back; nothing for endless loops.
  void complete();
  // Plays again from the start value, waiting out the delay again if `includeDelay`.
  void restart(bool includeDelay = true);
  // Resumes a paused tween, forward.
  void playForward();
  void play();
  void pause();

  // Not killed (finished tweens that auto-kill are no longer active).
  bool isActive() const;
  // Active, not paused and not finished.
  bool isPlaying() const;
  bool isComplete() const;
  // Seconds played since the delay ended, over all loops.
  float elapsed() const;
  float duration() const;

  explicit operator bool() const { return core_ != nullptr; }
  bool operator==(const Tween& other) const { return core_ == other.core_; }
  const std::shared_ptr<TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<TweenCore> core_;
};

}  // namespace ws
