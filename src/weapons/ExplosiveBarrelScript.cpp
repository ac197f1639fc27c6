#include "weapons/ExplosiveBarrelScript.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "weapons/GasTankScript.h"

namespace ws {

void BurstProp(Component& prop, const TemplateRef& effect, float radius, float force) {
  Engine& engine = prop.engine();
  const Vec3 centre = prop.transform().position();
  if (effect) engine.instantiate(*effect.tpl, centre, Quat(1, 0, 0, 0));
  std::vector<Collider*> inRange = engine.system<PhysicsWorld>().overlapSphere(centre, radius);
  std::vector<Ref<Collider>> found(inRange.begin(), inRange.end());
  for (const Ref<Collider>& ref : found) {
    Collider* c = ref.get();
    if (!c || c->gameObject().transform().isChildOf(&prop.transform())) continue;
    if (Rigidbody* body = c->attachedRigidbody()) body->addExplosionForce(force, centre, radius, 1);
    // Props set each other off; animals are only pushed.
    if (auto* barrel = c->gameObject().getComponentInParent<ExplosiveBarrelScript>()) barrel->explode = true;
    if (auto* tank = c->gameObject().getComponentInParent<GasTankScript>()) tank->isHit = true;
  }
}

void ExplosiveBarrelScript::update() {
  if (!explode || exploded_) return;
  exploded_ = true;
  BurstProp(*this, explosionTemplate, explosionRadius, explosionForce);
  engine().destroy(&gameObject(), destroyDelay);
}

}  // namespace ws
