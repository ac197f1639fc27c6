#pragma once
// A practice barrel. Flagged by a shot it bursts at once (see BurstingProp).
#include "weapons/BurstingProp.h"

namespace ws {

class ExplosiveBarrelScript : public BurstingProp {
 public:
  bool explode = false;

  void update() override;
};

}  // namespace ws
