#pragma once
// Shows its particle effects already half-way through their life each time the object is shown;
// parts named "Smoke" start from the beginning.
#include <vector>

#include "platform/scene/Component.h"

namespace ws {

class ParticleSystem;

class SetTimeParticle : public Component {
 public:
  std::vector<Ref<ParticleSystem>> _particle;
  float speed = 1;

  void start() override;
  void onEnable() override;
};

}  // namespace ws
