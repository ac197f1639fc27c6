#include "weapons/GasTankScript.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "weapons/ExplosiveBarrelScript.h"

namespace ws {

void GasTankScript::update() {
  if (!isHit || exploded_) return;
  if (!leaking_) {
    leaking_ = true;
    if (ParticleSystem* leak = leakParticles.get()) leak->play();
  }
  explosionTimer -= engine().time().deltaTime();
  if (explosionTimer > 0) return;
  exploded_ = true;
  BurstProp(*this, explosionTemplate, explosionRadius, explosionForce);
  engine().destroy(&gameObject(), destroyDelay);
}

}  // namespace ws
