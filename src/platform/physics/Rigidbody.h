#pragma once
// A body moved by the physics world. Its colliders are those on its object and on children
// that have no Rigidbody of their own (triggers and mesh colliders stay objects of their own
// that follow their transforms). A dynamic body drives its transform after every physics
// step; a kinematic one follows its transform, which code or tweens move (a move by the
// transform is a jump; movePosition/moveRotation glide and push what they meet). Moving the
// transform of a dynamic body by code puts it there and keeps its velocity.
// The body's object's layer is the layer of all its parts. Bullet sweeps a body made of one
// collider when it moves fast, so bullets do not pass through thin things between steps.
// Angles and angular velocities are in degrees.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsLink.h"
#include "platform/scene/Component.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace ws {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;             // slows the velocity by drag × velocity per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;  // the simulation never turns it

  Rigidbody();
  ~Rigidbody() override;

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // degrees per second about each axis
  void setAngularVelocity(Vec3 degreesPerSecond);

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // A push away from `explosionPosition`: `explosionForce` at the centre falling off linearly
  // to nothing at `explosionRadius` (measured to the nearest point of the body's bounds; a
  // radius of 0 pushes with the full force at any distance). The push points from a centre
  // lowered by `upwardsModifier` to the body's centre of mass, which lifts bodies.
  void addExplosionForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

  // Where the body is: its object's world position and rotation.
  Vec3 position() const;
  Quat rotation() const;
  // Puts the body and its transform there at once.
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  // Kinematic bodies glide there over the next physics step; dynamic ones are put there.
  void movePosition(Vec3 p);
  void moveRotation(Quat q);
  Vec3 worldCenterOfMass() const;

  bool isSleeping() const;
  void wakeUp();
  bool inWorld() const { return world_ != nullptr; }
  // The colliders that make up its shape, in the order they joined.
  const std::vector<Collider*>& colliders() const { return colliders_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class ContactTracker;
  btRigidBody& body() const;  // made on first use
  Collider* colliderAt(int childIndex) const;

  PhysicsWorld* world_ = nullptr;  // set while enabled
  int slot_ = -1;
  mutable std::unique_ptr<btRigidBody> body_;
  // The shape Bullet sees: a lone collider's own shape (which Bullet can sweep when the body
  // moves fast), or ownShape_, a compound of the colliders or an empty shape.
  btCollisionShape* shape_ = nullptr;
  std::unique_ptr<btCollisionShape> ownShape_;
  std::vector<Collider*> colliders_;
  PhysicsLink link_;
  bool inBullet_ = false;
  bool shapeDirty_ = true;
  // What the Bullet side was last set up with.
  struct Applied {
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = false, isKinematic = false, freezeRotation = false;
    int layer = -1;
  } applied_;
  Vec3 centerOfMass_{0};            // in the body's frame
  Vec3 seenPosition_{0};            // the transform as last written or read
  Quat seenRotation_{1, 0, 0, 0};
  bool hasMoveTarget_ = false;
  Vec3 movePosition_{0};
  Quat moveRotation_{1, 0, 0, 0};
  Vec3 velocityBeforeStep_{0};
};

}  // namespace ws
