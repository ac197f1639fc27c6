#pragma once
// Advances every enabled animator once a frame, after the navigation agents: by the game delta,
// or by the real delta for animators set to unscaled time.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/scene/EngineSystem.h"

namespace ws {

class Engine;
class Animator;
class StateMachineBehaviour;
struct BehaviourEntry;

// Makes a state behaviour from its fields in a controller file; throws ContentError on bad fields.
using BehaviourFactory = std::function<std::shared_ptr<StateMachineBehaviour>(
    const Json& fields, const std::string& file, const std::string& pointer)>;

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}

  void animationStep() override;

  void add(Animator& animator);
  void remove(Animator& animator);
  int animatorCount() const { return static_cast<int>(animators_.size()) - holes_; }

  // State behaviours that controller files may name by type.
  void addBehaviourType(const std::string& type, BehaviourFactory make);
  // Throws ContentError naming `file` when the type is not registered.
  std::shared_ptr<StateMachineBehaviour> makeBehaviour(const BehaviourEntry& entry, const std::string& file) const;

 private:
  void compact();

  Engine& engine_;
  // Animators join when enabled and leave when disabled, so no entry outlives its animator.
  std::vector<Animator*> animators_;
  int holes_ = 0;
  std::map<std::string, BehaviourFactory> behaviourTypes_;
  bool stepping_ = false;
};

}  // namespace ws
