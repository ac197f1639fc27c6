#pragma once
// A practice prop that bursts: an explosion effect, a push to the bodies around it (animals are
// not hurt), the props in reach set off in turn, and the prop is gone a moment later. It hurts
// nobody: no animal, no score, no gold.
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace ws {

class BurstingProp : public Component {
 public:
  TemplateRef explosionTemplate;
  float explosionRadius = 6;
  float explosionForce = 400;
  float destroyDelay = 0.1f;

  bool exploded() const { return exploded_; }

 protected:
  // Bursts where the prop stands, once.
  void Burst();

 private:
  bool exploded_ = false;
};

}  // namespace ws
