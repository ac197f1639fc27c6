#include "util/SetTimeParticle.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace ws {

void SetTimeParticle::start() {
  _particle.clear();
  for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true)) _particle.emplace_back(p);
}

void SetTimeParticle::onEnable() {
  for (auto& ref : _particle) {
    ParticleSystem* p = ref.get();
    if (!p || p->gameObject().name().find("Smoke") != std::string::npos) continue;
    // Started first, so a system that is not running (not yet woken, or finished) jumps ahead
    // from its start instead of being started over by the play after the jump.
    p->play(false);
    p->simulate((p->startDelay + p->startLifetime) * 0.5f, false, false);
    p->play(false);
  }
}

}  // namespace ws
