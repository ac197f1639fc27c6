/*
 * Enabling hands the collider to the physics world, while disabling and destruction both take it
 * out through the same guarded call. Moves are only queued for the world to pick up later, so the
 * body lookup and the bounds also handle a collider that is not settled yet.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

Collider::Collider() { link_.collider = this; }

Collider::~Collider() { leaveWorld(); }

void Collider::onEnable() { engine().system<PhysicsWorld>().addCollider(*this); }

void Collider::onDisable() { leaveWorld(); }

void Collider::transformMoved() {
  if (world_ && !queued_) world_->queueMoved(*this);
}

void Collider::leaveWorld() {
  if (world_) world_->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (world_ && !world_->structureDirty_) return body_;
  // Not settled yet: the nearest body that is (or will be, once enabled) in the world.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && !rb->isDestroyPending() && rb->enabled()) return rb;
  return nullptr;
}

void Collider::worldBounds(Vec3& min, Vec3& max) const {
  btVector3 lo, hi;
  if (world_ && object_) {
    shape_->getAabb(object_->getWorldTransform(), lo, hi);
  } else if (world_ && joined_ && body_ && shape_) {
    // Bullet's body transform sits at the centre of mass, so the offset is measured from there:
    // offset (0, 2, 0) with the centre at (0, 0.5, 0) becomes (0, 1.5, 0).
    btTransform local = bt::transform(offsetInBody_ - body_->centerOfMass_, rotationInBody_);
    shape_->getAabb(body_->body().getWorldTransform() * local, lo, hi);
  } else {
    min = max = transform().position();
    return;
  }
  min = bt::vec(lo);
  max = bt::vec(hi);
}

}  // namespace ws
