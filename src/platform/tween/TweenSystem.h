#pragma once
// Plays every tween of one engine: in the tween phase of each frame, game-time tweens advance by
// the game delta (so they freeze at time scale 0) and unscaled ones by the unscaled delta.
// Tweens made during that phase (in a callback) start moving on the next frame. Made through
// engine.system<TweenSystem>(); the factory functions of Tweens use the current engine's one.
#include <memory>
#include <vector>

#include "platform/scene/EngineSystem.h"
#include "platform/tween/Tween.h"

namespace ws {

class Engine;
class Object;

class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);

  // Starts playing `core` (from the next tween phase) and returns its handle.
  Tween add(std::shared_ptr<TweenCore> core);

  void tweenStep() override;
  // One tween phase with explicit deltas (what tweenStep does with the engine's clocks).
  void update(float gameDelta, float unscaledDelta);

  // Control of every tween whose target is `target`; each returns how many it touched.
  int kill(Object* target, bool complete = false);
  int complete(Object* target);
  int restart(Object* target);
  int playForward(Object* target);
  int pause(Object* target);
  void killAll(bool complete = false);

  // Tweens that are still alive (playing, waiting, paused or finished without auto-kill),
  // sequences counted once with their pieces.
  size_t activeCount() const;
  std::vector<Tween> tweensOf(Object* target) const;

 private:
  template <class F>
  int forTarget(Object* target, F action);
  void dropDead();

  Engine& engine_;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  bool updating_ = false;  // the list only grows while a phase walks it
};

}  // namespace ws
