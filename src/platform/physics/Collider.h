#pragma once
// Base of the collision shapes. A collider is in the physics world while it is enabled and its
// object is active. With a Rigidbody on its object or a parent it moves with that body; without
// one it is static and follows its object's transform (position, rotation and scale). Its
// object's layer decides which queries see it. The fields may be changed at any time; changes
// apply at the next physics step, the first query of a frame, or PhysicsWorld::syncTransforms().
#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsLink.h"
#include "platform/scene/Component.h"
#include "platform/scene/TransformObserver.h"

class btCollisionObject;
class btCollisionShape;

namespace ws {

class PhysicsWorld;
class Rigidbody;

// The numbers that define a collider's shape; when they change the shape is rebuilt.
using ShapeKey = std::array<float, 8>;

class Collider : public Component, private TransformObserver {
 public:
  bool isTrigger = false;  // reports overlaps instead of colliding
  // A trigger that only ray and shape queries seeing triggers look for (a target's parts): it
  // touches nothing in the world's steps, and its place is brought up to date for such a query
  // rather than at every step, so a crowd of moving ones costs little until asked about.
  bool queryOnly = false;
  Vec3 center{0};          // centre of the shape in the object's local space

  Collider();
  ~Collider() override;

  // The body this collider moves with: the nearest enabled Rigidbody on its object or above.
  Rigidbody* attachedRigidbody() const;
  bool inWorld() const { return world_ != nullptr; }
  // Axis-aligned world bounds; a point at the object's position while out of the world.
  void worldBounds(Vec3& min, Vec3& max) const;

  void onEnable() override;
  void onDisable() override;

 protected:
  // The shape at `scale` (the object's world scale), centred on the origin.
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) = 0;
  virtual ShapeKey shapeKey() const = 0;
  // Only convex shapes can be part of a body; the others stay where their transform puts them.
  virtual bool canJoinBody() const { return true; }
  // Takes the collider out of the world at once (the shape may point into data about to go).
  void leaveWorld();
  PhysicsWorld* world() const { return world_; }

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class Rigidbody;

  // Queues the collider for the world's next sync (once, however often it moves).
  void transformMoved() override;

  PhysicsWorld* world_ = nullptr;  // set while enabled
  bool queued_ = false;            // waiting in the world's list of moved colliders
  int slot_ = -1;
  uint64_t id_ = 0;                // unique per world entry, for contact bookkeeping
  Rigidbody* body_ = nullptr;      // the body it moves with, when in the world
  bool joined_ = false;            // part of body_'s shape (else an object of its own)
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // when not joined
  PhysicsLink link_;
  // What the Bullet side was last built from.
  ShapeKey builtKey_{};
  Vec3 builtScale_{0};
  Vec3 placedPosition_{0};
  Quat placedRotation_{1, 0, 0, 0};
  Vec3 placedCenter_{0};
  uint64_t placedChange_ = ~uint64_t(0);  // the transform's change count when placed
  int placedLayer_ = -1;
  bool placedTrigger_ = false;
  Vec3 offsetInBody_{0};           // pose of the shape in its body's frame, when joined
  Quat rotationInBody_{1, 0, 0, 0};
};

}  // namespace ws
