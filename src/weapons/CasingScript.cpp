/*
 * Throws a casing out with random speed and tumbling, then removes it after a delay; the removal
 * also runs when there is no rigid body to throw.
 */
#include "weapons/CasingScript.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace ws {

void CasingScript::start() {
  Random& random = engine().random();
  if (Rigidbody* body = getComponent<Rigidbody>()) {
    const Vec3 push = transform().right() * random.range(minimumXForce, maximumXForce) +
                      transform().up() * random.range(minimumYForce, maximumYForce);
    // Set as a velocity rather than a force, so the casing's mass plays no part.
    body->setVelocity(push);
    body->setAngularVelocity(Vec3(random.range(-spin, spin), random.range(-spin, spin), random.range(-spin, spin)));
  }
  startRoutine(RemoveCasing());
}

Routine CasingScript::RemoveCasing() {
  co_await Wait::seconds(despawnTime);
  engine().destroy(&gameObject());
}

}  // namespace ws
