/*
 * Keeps the list of running animators and steps them, and turns behaviour types named in
 * controller files into objects through registered factories. Each animator stores its own index
 * in the list, so removal needs no search. During a step a removal only leaves a hole, since
 * moving entries would make the loop miss some; the holes are closed once the loop ends.
 */
#include "platform/anim/AnimationSystem.h"

#include <exception>

#include "platform/anim/Animator.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace ws {

void AnimationSystem::animationStep() {
  float gameDelta = engine_.time().deltaTime();
  float realDelta = engine_.time().unscaledDeltaTime();
  stepping_ = true;
  // Animators enabled during this step start moving next frame.
  size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (!a) continue;
    // A failing animator is logged and the rest still move.
    try {
      a->advance(a->unscaledTime ? realDelta : gameDelta);
    } catch (const std::exception& e) {
      logError("animation of {} failed: {}", a->gameObject().name(), e.what());
    }
  }
  stepping_ = false;
  if (holes_ > 0) compact();
}

void AnimationSystem::add(Animator& animator) {
  // A second entry would step the animator twice a frame.
  if (animator.systemSlot_ >= 0) return;
  animator.systemSlot_ = static_cast<int>(animators_.size());
  animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
  if (animator.systemSlot_ < 0) return;
  animators_[animator.systemSlot_] = nullptr;
  animator.systemSlot_ = -1;
  ++holes_;
  if (!stepping_) compact();
}

void AnimationSystem::addBehaviourType(const std::string& type, BehaviourFactory make) {
  // Registering a type again replaces its factory.
  behaviourTypes_[type] = std::move(make);
}

std::shared_ptr<StateMachineBehaviour> AnimationSystem::makeBehaviour(const BehaviourEntry& entry, const std::string& file) const {
  auto it = behaviourTypes_.find(entry.type);
  if (it == behaviourTypes_.end()) {
    std::string known;
    for (const auto& [name, make] : behaviourTypes_) known += (known.empty() ? "" : ", ") + name;
    throw ContentError(file, entry.pointer + "/type",
                       "a state behaviour type (\"" + entry.type + "\" is not registered" +
                           (known.empty() ? "; none are" : "; known: " + known) + ")");
  }
  return it->second(entry.fields, file, entry.pointer);
}

void AnimationSystem::compact() {
  size_t kept = 0;
  for (Animator* a : animators_) {
    if (!a) continue;
    // The stored index must follow the move, or a later remove would clear another animator's
    // entry.
    a->systemSlot_ = static_cast<int>(kept);
    animators_[kept++] = a;
  }
  animators_.resize(kept);
  holes_ = 0;
}

}  // namespace ws
