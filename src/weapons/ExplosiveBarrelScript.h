#pragma once
// A practice barrel. Flagged by a shot it bursts: an explosion effect, a push to the bodies
// around it, and the barrel is gone. It hurts nobody: no animal, no score, no gold.
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace ws {

class ExplosiveBarrelScript : public Component {
 public:
  bool explode = false;
  TemplateRef explosionTemplate;
  float explosionRadius = 6;
  float explosionForce = 400;
  float destroyDelay = 0.1f;

  bool exploded() const { return exploded_; }
  void update() override;

 private:
  bool exploded_ = false;
};

// Bursts at `centre`: the effect, and a push to every body within `radius` (animals are not hurt).
void BurstProp(Component& prop, const TemplateRef& effect, float radius, float force);

}  // namespace ws
