#include "util/RealTimeParticle.h"

#include <cmath>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"

namespace ws {

void RealTimeParticle::awake() {
  _particle.clear();
  for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true)) _particle.emplace_back(p);
  _timeAtLastFrame = engine().time().unscaledTimeAsDouble();
}

void RealTimeParticle::update() {
  const double now = engine().time().unscaledTimeAsDouble();
  _deltaTime = static_cast<float>(now - _timeAtLastFrame);
  _timeAtLastFrame = now;
  if (std::abs(engine().time().timeScale()) >= 1e-6f) return;
  for (auto& ref : _particle) {
    ParticleSystem* p = ref.get();
    // Finished, stopped or held systems stay as they are: playing them would start them over,
    // and a one-shot impact would burst again every frame of the frozen shot.
    if (!p || !p->isPlaying()) continue;
    p->simulate(speed * _deltaTime, false, false);
    if (!p->isStopped()) p->play(false);
  }
}

void RealTimeParticle::PlayerReset() {
  for (auto& ref : _particle)
    if (ParticleSystem* p = ref.get()) p->play();
}

}  // namespace ws
