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
    p->simulate((p->startDelay + p->startLifetime) * 0.5f, false, false);
    p->play(false);
  }
}

}  // namespace ws
