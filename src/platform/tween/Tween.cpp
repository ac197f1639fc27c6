/*
 * Forwards each call on a handle to the TweenCore it shares with its copies, so a setting made
 * through one copy shows in the others. On an empty handle, setters and control calls do nothing
 * and queries answer false or 0. A killed core still receives the calls and decides for itself
 * what to ignore.
 */
#include "platform/tween/Tween.h"

namespace ws {

Tween& Tween::setDelay(float seconds) {
  // Zero, a negative value and NaN all fail the comparison and become no delay.
  if (core_) core_->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::setEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::setUpdate(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
  return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
  if (core_) core_->setLoops(count, type);
  return *this;
}

Tween& Tween::setTarget(Object* target) {
  if (core_) core_->setTarget(target);
  return *this;
}

Tween& Tween::setRelative(bool relative) {
  if (core_) core_->relative = relative;
  return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
  if (core_) core_->autoKill = autoKill;
  return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

void Tween::kill(bool complete) {
  if (core_) core_->kill(complete);
}

void Tween::complete() {
  if (core_) core_->complete();
}

void Tween::restart(bool includeDelay) {
  if (core_) core_->restart(includeDelay);
}

void Tween::playForward() { play(); }

void Tween::play() {
  // TweenCore::play and pause, unlike kill, complete and restart, do not check for a parent, so
  // the test that leaves a sequence's child alone has to be here.
  if (core_ && !core_->isSequenced()) core_->play();
}

void Tween::pause() {
  if (core_ && !core_->isSequenced()) core_->pause();
}

bool Tween::isActive() const { return core_ && !core_->isKilled(); }

bool Tween::isPlaying() const { return core_ && core_->isPlaying(); }

bool Tween::isComplete() const { return core_ && core_->isComplete(); }

float Tween::elapsed() const { return core_ ? core_->elapsed() : 0; }

float Tween::duration() const { return core_ ? core_->duration() : 0; }

}  // namespace ws
