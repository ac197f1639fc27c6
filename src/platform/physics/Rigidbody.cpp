/*
 * Gives the body its Bullet counterpart and turns forces, velocities and moves into changes on it.
 * Enabling joins PhysicsWorld; disabling or destruction leaves it while world_ is set. Velocities
 * live in the Bullet body, which is made on demand, so they can be set before joining a world,
 * while position and rotation are read from the transform. A kinematic glide is only recorded here
 * as a target.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

namespace {
// The floor keeps divisions by mass finite: with mass 0, an impulse of 1 changes the velocity by
// 10000.
float massOf(const Rigidbody& b) { return std::max(b.mass, 1e-4f); }
}  // namespace

Rigidbody::Rigidbody() { link_.body = this; }

Rigidbody::~Rigidbody() {
  if (world_) world_->removeBody(*this);
}

// Starts with an empty shape, since there may be no collider yet. The user pointer leads from
// Bullet's object back to this component through link_.
btRigidBody& Rigidbody::body() const {
  if (!body_) {
    auto* self = const_cast<Rigidbody*>(this);
    self->ownShape_ = std::make_unique<btEmptyShape>();
    self->shape_ = self->ownShape_.get();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, self->shape_, btVector3(1, 1, 1));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(&self->link_);
    body_->setSleepingThresholds(0.1f, 0.1f);
  }
  return *body_;
}

Collider* Rigidbody::colliderAt(int childIndex) const {
  if (colliders_.empty()) return nullptr;
  // Bullet gives -1 for a shape that is no compound, so an index out of range means the first
  // collider.
  if (childIndex < 0 || childIndex >= static_cast<int>(colliders_.size())) return colliders_.front();
  return colliders_[static_cast<size_t>(childIndex)];
}

void Rigidbody::onEnable() { engine().system<PhysicsWorld>().addBody(*this); }

void Rigidbody::onDisable() {
  if (world_) world_->removeBody(*this);
}

Vec3 Rigidbody::velocity() const { return bt::vec(body().getLinearVelocity()); }

void Rigidbody::setVelocity(Vec3 v) {
  body().setLinearVelocity(bt::vec(v));
  body().activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return glm::degrees(bt::vec(body().getAngularVelocity())); }

void Rigidbody::setAngularVelocity(Vec3 degreesPerSecond) {
  body().setAngularVelocity(bt::vec(glm::radians(degreesPerSecond)));
  body().activate(true);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  btRigidBody& rb = body();
  // Bullet applies this factor to forces itself, but the two velocity modes bypass that and must
  // multiply by it, or they would move the body along locked axes.
  const Vec3 lockedAxes = bt::vec(rb.getLinearFactor());
  switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(bt::vec(force)); break;
    case ForceMode::Acceleration: rb.applyCentralForce(bt::vec(force * massOf(*this))); break;
    // The velocity changes at once; the mass is the field's, which may not have reached Bullet yet.
    case ForceMode::Impulse: setVelocity(velocity() + force / massOf(*this) * lockedAxes); break;
    case ForceMode::VelocityChange: setVelocity(velocity() + force * lockedAxes); break;
  }
  rb.activate(true);
}

void Rigidbody::addExplosionForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  Vec3 nearest = worldCenterOfMass();
  if (inBullet_) {
    btVector3 lo, hi;
    body().getAabb(lo, hi);
    // An explosion inside the bounds is its own nearest point, so it pushes with full force. With
    // bounds from x = 2 to 4, a centre at 0 and radius 5, the distance is 2 and the falloff 0.6.
    nearest = glm::clamp(explosionPosition, bt::vec(lo), bt::vec(hi));
  }
  float distance = glm::length(nearest - explosionPosition);
  if (explosionRadius > 0 && distance > explosionRadius) return;
  float falloff = explosionRadius > 0 ? 1 - distance / explosionRadius : 1;
  Vec3 from = explosionPosition - Vec3(0, upwardsModifier, 0);
  Vec3 dir = math::normalizedOrZero(worldCenterOfMass() - from);
  // A centre of mass exactly at the lowered centre gives no direction, so the push goes straight
  // up.
  if (dir == Vec3(0)) dir = Vec3(0, 1, 0);
  addForce(dir * (explosionForce * falloff), mode);
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::setPosition(Vec3 p) {
  transform().setPosition(p);
  if (world_) world_->teleport(*this);
}

void Rigidbody::setRotation(Quat q) {
  transform().setRotation(q);
  if (world_) world_->teleport(*this);
}

void Rigidbody::movePosition(Vec3 p) {
  if (!isKinematic || !world_) return setPosition(p);
  // The first move call fills in the other half of the target from the current pose; a later one
  // keeps what was already asked for, so position and rotation can be set in either order.
  if (!hasMoveTarget_) moveRotation_ = rotation();
  hasMoveTarget_ = true;
  movePosition_ = p;
}

void Rigidbody::moveRotation(Quat q) {
  if (!isKinematic || !world_) return setRotation(q);
  if (!hasMoveTarget_) movePosition_ = position();
  hasMoveTarget_ = true;
  moveRotation_ = glm::normalize(q);
}

Vec3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass_; }

bool Rigidbody::isSleeping() const { return inBullet_ && !body().isActive(); }

void Rigidbody::wakeUp() { body().activate(true); }

}  // namespace ws
