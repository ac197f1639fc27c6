#pragma once
// A practice gas tank. Struck, it starts hissing out its gas and bursts `explosionTimer`
// seconds later (a rocket's blast leaves it only a moment). Like the barrel it hurts nobody.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

namespace ws {

class ParticleSystem;

class GasTankScript : public Component {
 public:
  bool isHit = false;
  float explosionTimer = 2;  // seconds from the hit to the burst
  Ref<ParticleSystem> leakParticles;
  TemplateRef explosionTemplate;
  float explosionRadius = 6;
  float explosionForce = 400;
  float destroyDelay = 0.1f;

  bool exploded() const { return exploded_; }
  void update() override;

 private:
  bool leaking_ = false;
  bool exploded_ = false;
};

}  // namespace ws
