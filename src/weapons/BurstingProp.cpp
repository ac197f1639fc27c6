/*
 * Bursts a prop once: effect, outward push, flags on its neighbours, delayed removal. Neighbours
 * are not burst from here but from their own update, so a row of barrels goes off as a chain
 * without nested calls.
 */
#include "weapons/BurstingProp.h"

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "weapons/ExplosiveBarrelScript.h"
#include "weapons/GasTankScript.h"

namespace ws {

void BurstingProp::Burst() {
  if (exploded_) return;
  // Set before anything else, because the prop stays around for destroyDelay and may be flagged
  // again meanwhile.
  exploded_ = true;
  Engine& world = engine();
  const Vec3 centre = transform().position();
  if (explosionTemplate) world.instantiate(*explosionTemplate.tpl, centre, Quat(1, 0, 0, 0));
  std::vector<Collider*> inRange = world.system<PhysicsWorld>().overlapSphere(centre, explosionRadius);
  // Held as references so that a collider lost while the loop runs reads as null.
  std::vector<Ref<Collider>> found(inRange.begin(), inRange.end());
  for (const Ref<Collider>& ref : found) {
    Collider* c = ref.get();
    if (!c || c->gameObject().transform().isChildOf(&transform())) continue;
    if (Rigidbody* body = c->attachedRigidbody()) body->addExplosionForce(explosionForce, centre, explosionRadius, 1);
    // Props set each other off; animals are only pushed.
    if (auto* barrel = c->gameObject().getComponentInParent<ExplosiveBarrelScript>()) barrel->explode = true;
    if (auto* tank = c->gameObject().getComponentInParent<GasTankScript>()) tank->isHit = true;
  }
  world.destroy(&gameObject(), destroyDelay);
}

}  // namespace ws
