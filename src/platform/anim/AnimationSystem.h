#pragma once
// Advances every enabled animator once a frame, after the navigation agents: by the game delta,
// or by the real delta for animators set to unscaled time.
#include <vector>

#include "platform/scene/EngineSystem.h"

namespace ws {

class Engine;
class Animator;

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}

  void animationStep() override;

  void add(Animator& animator);
  void remove(Animator& animator);
  int animatorCount() const { return static_cast<int>(animators_.size()) - holes_; }

 private:
  void compact();

  Engine& engine_;
  // Animators join when enabled and leave when disabled, so no entry outlives its animator.
  std::vector<Animator*> animators_;
  int holes_ = 0;
  bool stepping_ = false;
};

}  // namespace ws
