/*
 * Turns the component's fields into one tween at awake and passes later control calls to the
 * handle it keeps.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/tween/Tweens.h"

namespace ws {

void TweenAnimation::awake() {
  tween_ = make();
  tween_.setDelay(delay).setEase(ease).setLoops(loops, loopType).setRelative(relative).setUpdate(unscaled)
      .setAutoKill(autoKill);
  // A paused tween does not count down its delay, so with autoPlay off the delay starts to run at
  // playForward or restart.
  if (!autoPlay) tween_.pause();
}

Tween TweenAnimation::make() {
  Transform& t = transform();
  switch (animation) {
    case Kind::Move: return Tweens::move(t, endValue, duration);
    case Kind::LocalMove: return Tweens::localMove(t, endValue, duration);
    case Kind::Rotate: return Tweens::rotate(t, endValue, duration, rotateMode);
    case Kind::LocalRotate: return Tweens::localRotate(t, endValue, duration, rotateMode);
    case Kind::Scale: return Tweens::scale(t, endValue, duration);
  }
  // Reached only with a value outside the enum, which is then treated as LocalMove.
  return Tweens::localMove(t, endValue, duration);
}

void TweenAnimation::onDestroy() { tween_.kill(); }

void TweenAnimation::restart() { tween_.restart(); }

void TweenAnimation::playForward() { tween_.playForward(); }

void TweenAnimation::pause() { tween_.pause(); }

void TweenAnimation::complete() { tween_.complete(); }

}  // namespace ws
