#pragma once
// Keeps the particle effects under this object animating on real time while the game clock stands
// still (the bullet-camera shot); with the clock running they are left alone.
#include <vector>

#include "platform/scene/Component.h"

namespace ws {

class ParticleSystem;

class RealTimeParticle : public Component {
 public:
  std::vector<Ref<ParticleSystem>> _particle;
  float _deltaTime = 0;
  double _timeAtLastFrame = 0;  // real seconds, in a double so hours in a frame step stays exact
  float speed = 1;

  void awake() override;
  void update() override;
  void PlayerReset();
};

}  // namespace ws
