#pragma once
// A practice gas tank. Struck, it starts hissing out its gas and bursts `explosionTimer`
// seconds later (a rocket's blast leaves it only a moment). Like the barrel it hurts nobody.
#include "platform/scene/Ref.h"
#include "weapons/BurstingProp.h"

namespace ws {

class ParticleSystem;

class GasTankScript : public BurstingProp {
 public:
  bool isHit = false;
  float explosionTimer = 2;  // seconds from the hit to the burst
  Ref<ParticleSystem> leakParticles;

  void update() override;

 private:
  bool leaking_ = false;
};

}  // namespace ws
