/*
 * Keeps a shared pointer to each tween it plays and steps them once per frame. While a step runs,
 * the list may grow but nothing is erased; dead tweens, and those a sequence has taken over, are
 * dropped afterwards. The control calls pick tweens by target and work on a copy of the list,
 * because their actions can run callbacks that change it.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace ws {

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}

Tween TweenSystem::add(std::shared_ptr<TweenCore> core) {
  if (core) tweens_.push_back(core);
  return Tween(std::move(core));
}

void TweenSystem::tweenStep() {
  update(engine_.time().deltaTime(), engine_.time().unscaledDeltaTime());
}

void TweenSystem::update(float gameDelta, float unscaledDelta) {
  // A callback that calls update again gets no nested step.
  if (updating_) return;
  updating_ = true;
  // Callbacks may add tweens (they wait for the next frame) or kill any tween.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // The copied pointer keeps the tween alive and valid even if a callback adds a tween and the
    // vector reallocates.
    std::shared_ptr<TweenCore> t = tweens_[i];
    t->update(t->unscaled ? unscaledDelta : gameDelta);
  }
  updating_ = false;
  dropDead();
}

void TweenSystem::dropDead() {
  // Erasing now would shift the indexes update is walking; it calls this again once its loop is
  // done.
  if (updating_) return;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->isKilled() || t->isSequenced(); });
}

template <class F>
int TweenSystem::forTarget(Object* target, F action) {
  // Tweens without a target, or whose target is destroyed, also report null, so a null argument
  // must not match them.
  if (!target) return 0;
  int touched = 0;
  // A copy: the actions call back into game code, which may start or kill tweens.
  std::vector<std::shared_ptr<TweenCore>> all = tweens_;
  for (const auto& t : all) {
    if (t->isKilled() || t->isSequenced() || t->target() != target) continue;
    action(*t);
    // Counts matching tweens even when the action changes nothing, such as complete on an endless
    // one.
    ++touched;
  }
  return touched;
}

int TweenSystem::kill(Object* target, bool complete) {
  int n = forTarget(target, [complete](TweenCore& t) { t.kill(complete); });
  dropDead();
  return n;
}

int TweenSystem::complete(Object* target) {
  return forTarget(target, [](TweenCore& t) { t.complete(); });
}

int TweenSystem::restart(Object* target) {
  return forTarget(target, [](TweenCore& t) { t.restart(); });
}

int TweenSystem::playForward(Object* target) {
  return forTarget(target, [](TweenCore& t) { t.play(); });
}

int TweenSystem::pause(Object* target) {
  return forTarget(target, [](TweenCore& t) { t.pause(); });
}

void TweenSystem::killAll(bool complete) {
  std::vector<std::shared_ptr<TweenCore>> all = tweens_;
  // Tweens that an onComplete starts during this loop are not in the copy and live on.
  for (const auto& t : all) t->kill(complete);
  dropDead();
}

size_t TweenSystem::activeCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenCore>& t) {
    // A tween added here and then placed in a sequence can stay listed until the next dropDead, so
    // it is filtered out.
    return !t->isKilled() && !t->isSequenced();
  }));
}

std::vector<Tween> TweenSystem::tweensOf(Object* target) const {
  std::vector<Tween> out;
  if (!target) return out;
  for (const auto& t : tweens_)
    if (!t->isKilled() && !t->isSequenced() && t->target() == target) out.emplace_back(t);
  return out;
}

}  // namespace ws
