#pragma once
// Wandering: walk to a random point near the start position, linger there while an idle pose
// blends in over the first half of the wait, then walk on to the next point. A bird that was
// flying lands first.
#include <cstdint>

#include "hunt/AniStatus.h"

namespace ws {

class Walk : public AniStatus {
 public:
  Walk(ws::AniType type, ws::FSM& fsm, ws::AINPC& animal);

  int32_t IdleIndex = 0;  // the idle pose of this stop

  void Start() override;
  void Update() override;
  void Quit() override;

 private:
  static constexpr float kLandingSpeed = 5;  // units per second of descent
  void Land();
};

}  // namespace ws
