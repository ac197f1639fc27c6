/*
 * Polls the explode flag each frame; once burst, further calls do nothing.
 */
#include "weapons/ExplosiveBarrelScript.h"

namespace ws {

void ExplosiveBarrelScript::update() {
  if (explode) Burst();
}

}  // namespace ws
