#pragma once
// The physics of one engine, over a Bullet world. Each physics step of the frame it brings the
// colliders and bodies in line with their transforms, steps the simulation by exactly the step
// length, writes dynamic bodies back to their transforms and then calls the contact hooks
// (onCollisionEnter/Stay/Exit) and trigger hooks (onTriggerEnter/Exit) on every component of
// both objects (and of the body's object when a collider sits on a child of its body).
//
// Collision hooks need a dynamic body on one side and no trigger; trigger hooks need a trigger
// on one side and a body (kinematic or not) on either. Queries see the world as it stands at
// the last step or the first query after it (or of the frame), whichever came later; call
// syncTransforms() to make a query see transforms moved since then. Only colliders whose
// transform reported a move are brought up to date; changed collider fields are looked for
// once a frame, at its first step or query. Layer masks: bit i = layer i.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/EngineSystem.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConvexShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace ws {

class Collider;
class ContactTracker;
class Engine;
class GameObject;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  void physicsStep(float dt) override;

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g);
  // Whether queries asked with QueryTriggerInteraction::UseGlobal see triggers.
  bool queriesHitTriggers = true;
  // Whether colliders of the two layers touch each other (all do unless told otherwise).
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool layersCollide(int layerA, int layerB) const;

  // Brings the Bullet world in line with every transform and field now.
  void syncTransforms();
  // Makes the next query do that first, even within this frame.
  void markStale() {
    syncedFrame_ = -1;
    queriedFrame_ = -1;
    fieldsCheckedFrame_ = -1;
  }

  // The nearest hit along the ray within `maxDistance` (infinity: no limit).
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                    LayerMask layerMask = kAllLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray passes through, nearest first.
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                     LayerMask layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest results.size() of those, written into `results`; returns how many.
  int raycastNonAlloc(Vec3 origin, Vec3 direction, std::span<RaycastHit> results, float maxDistance = kInfinity,
                      LayerMask layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Every collider touching or inside the sphere, each once, in the order found.
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  int overlapSphereNonAlloc(Vec3 center, float radius, std::span<Collider*> results,
                            LayerMask layerMask = kAllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // A ball of `radius` swept from `origin` along `direction`: the first collider it meets.
  std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = kInfinity,
                                       LayerMask layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider it meets, nearest first, into `results` (nothing is allocated); returns how
  // many. Colliders that the ball already overlaps where it starts may be left out. `ignore`
  // is never reported: a caster leaves out its own collider, and sweeping from inside it then
  // costs nothing.
  int sphereCastNonAlloc(Vec3 origin, float radius, Vec3 direction, std::span<RaycastHit> results,
                         float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                         const Collider* ignore = nullptr);
  // The same with a capsule whose cap centres are `point1` and `point2`.
  std::optional<RaycastHit> capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                        float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  int capsuleCastNonAlloc(Vec3 point1, Vec3 point2, float radius, Vec3 direction, std::span<RaycastHit> results,
                          float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  // The Bullet world itself, for measurements and tools.
  btDiscreteDynamicsWorld& bulletWorld() { return *world_; }
  // The collider behind a Bullet object (and child shape index, for bodies).
  Collider* colliderOf(const btCollisionObject* object, int childIndex) const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class ContactTracker;

  // Membership, called by the components as they are enabled and disabled.
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);
  void teleport(Rigidbody& b);

  // Moved colliders wait in a list until the next sync; query-only triggers in a list of their own.
  void queueMoved(Collider& c);
  void dropQueued(Collider& c);
  void syncQueued(std::vector<Collider*>& queue);
  // Queues the colliders whose shape fields changed, once a frame.
  void checkFields();
  void syncIfStale();
  // Everything the world's steps need: all but the query-only colliders; and those.
  void syncStepped();
  void syncQueryOnly();
  // syncIfStale, and for a query that sees triggers the query-only colliders too.
  void syncForQuery(QueryTriggerInteraction triggers);
  void resolveAttachments();
  using BodyOwners = std::unordered_map<const GameObject*, Rigidbody*>;
  BodyOwners bodyOwners() const;
  Rigidbody* bodyFor(const Collider& c, const BodyOwners& owners) const;
  void attach(Collider& c, Rigidbody* body);
  void detach(Collider& c);
  void syncCollider(Collider& c);
  void placeOwnObject(Collider& c);
  void removeOwnObject(Collider& c);
  void syncBody(Rigidbody& b);
  bool childrenMoved(Rigidbody& b);
  void rebuildBodyShape(Rigidbody& b);
  void releaseShape(Rigidbody& b, Collider& c);
  void applyBodySettings(Rigidbody& b);
  void addBodyToBullet(Rigidbody& b);
  void removeBodyFromBullet(Rigidbody& b);
  void writeBack(Rigidbody& b);
  void wakeAll();
  // Wakes the bodies whose bounds meet the box from lo to hi (a little enlarged).
  void wakeNear(Vec3 lo, Vec3 hi);
  int filterGroup(int layer) const;
  int filterMask(int layer) const;
  void refilterAll();

  bool seesTriggers(QueryTriggerInteraction q) const;
  // The ray length to use for `maxDistance`: unlimited becomes the length that leaves the world.
  float castLength(Vec3 origin, float maxDistance) const;
  int sweep(const btConvexShape& shape, Quat rotation, Vec3 origin, Vec3 direction, float maxDistance,
            LayerMask layerMask, QueryTriggerInteraction triggers, std::span<RaycastHit> results, bool nearestOnly,
            const Collider* ignore = nullptr);
  // The Bullet object that holds nothing but `c`, if there is one.
  const btCollisionObject* soleObjectOf(const Collider* c) const;

  Engine& engine_;
  std::unique_ptr<btCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> moved_;
  std::vector<Collider*> movedQueryOnly_;
  uint32_t layerMasks_[32];
  Vec3 gravity_{0, -9.81f, 0};
  uint64_t nextId_ = 1;
  bool structureDirty_ = false;
  bool filtersDirty_ = false;
  int64_t syncedFrame_ = -1;
  int64_t queriedFrame_ = -1;  // when the query-only colliders were last brought up to date
  int64_t fieldsCheckedFrame_ = -1;
};

}  // namespace ws
