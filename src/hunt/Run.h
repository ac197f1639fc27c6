#pragma once
// Fleeing: bolt 25 to 50 units along the player's facing, rest a moment on arrival and bolt
// again. A bird climbs 7 to 10 units above the ground during the first second of each flight
// and takes off again as soon as it lands.
#include "hunt/AniStatus.h"
#include "platform/core/Math.h"

namespace ws {

class Run : public AniStatus {
 public:
  Run(ws::AniType type, ws::FSM& fsm, ws::AINPC& animal);

  void Start() override;
  void Update() override;
  void Quit() override;

 private:
  // Where the player faces: the weapon rig's forward, or (before the hunt has a rig) the
  // player point's, or the animal's own.
  Vec3 playerFacing() const;

  float baseOffset = 0;
  float randombaseOffset = 0;
  float lerpTime = 0;
};

}  // namespace ws
