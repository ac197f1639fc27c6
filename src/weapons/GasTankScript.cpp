/*
 * After a hit, starts the leak effect once and counts frame time down to the burst; a stopped
 * clock holds the countdown.
 */
#include "weapons/GasTankScript.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"

namespace ws {

void GasTankScript::update() {
  if (!isHit || exploded()) return;
  if (!leaking_) {
    leaking_ = true;
    if (ParticleSystem* leak = leakParticles.get()) leak->play();
  }
  explosionTimer -= engine().time().deltaTime();
  if (explosionTimer > 0) return;
  Burst();
}

}  // namespace ws
