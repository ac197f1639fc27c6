#pragma once
// How much of each animal's motion is worked out every frame, by how the player can see it.
// Animals near a camera, large in its view (through the scope too), close to its line of
// sight (the crosshair, the bullet camera's flight) move in full detail. The rest, small in
// view or out of every view, pose their legs and heads every other frame (every sixth when
// out of view) and steer round each other more coarsely: the hunt's own logic (states,
// timers, paths) still runs for every animal every frame.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

namespace ws {

class AINPC;
class Engine;

class AnimalDetail {
 public:
  enum class Level { Full, Small, Unseen };

  struct View {
    Vec3 position;
    Vec3 forward;
    float tanHalfHeight;  // tangent of half the vertical field of view
    float tanHalfWidth;
  };

  // The views of every enabled perspective camera.
  static std::vector<View> views(Engine& engine);
  // The level of an animal whose middle is at `point`, seen (or not) from `views`.
  static Level levelAt(Vec3 point, const std::vector<View>& views);
  // Sets the pose interval and steering quality of a quarter of the animals, in turns, for
  // their level: each animal's is brought up to date every fourth frame.
  void apply(Engine& engine, const std::vector<Ref<AINPC>>& animals);
  // Back to full detail, for an animal the detail no longer follows (dead, gone from the hunt).
  static void restore(AINPC& animal);

 private:
  static constexpr int kTurns = 4;
  int turn_ = 0;
};

}  // namespace ws
