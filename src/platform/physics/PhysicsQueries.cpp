// The ray, sweep and overlap queries of PhysicsWorld.
#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace ws {

namespace {

// What every query lets through: objects on the mask's layers, and triggers only when asked.
bool passes(const btBroadphaseProxy* proxy, LayerMask mask, bool triggers) {
  // Only the object's own layer is held against the mask; the layers it collides with play no
  // part. Query-only triggers enter the world with a collision mask of 0, so Bullet's default
  // two-way test would hide them from queries as well.
  if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
  if (triggers) return true;
  auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  auto* link = object ? static_cast<const PhysicsLink*>(object->getUserPointer()) : nullptr;
  return !(link && link->trigger);
}

// Sorted hits, nearest first, one per collider, at most results.size() of them.
class HitList {
 public:
  // The span must not be empty: add() reads the last kept hit once the list is full, and with no
  // room that would be index -1. The queries return before building a list in that case.
  HitList(std::span<RaycastHit> results, bool nearestOnly) : out_(results), nearestOnly_(nearestOnly) {}

  // Bullet reports hits in no useful order, and one collider may come up several times, such as a
  // mesh crossed at several triangles. The collider's earlier entry is looked for first: a nearer
  // one stays, a farther one is taken out so that the new hit can be sorted in afresh.
  void add(const RaycastHit& hit) {
    for (int i = 0; i < count_; ++i) {
      if (out_[i].collider != hit.collider) continue;
      if (hit.distance >= out_[i].distance) return;
      std::move(out_.begin() + i + 1, out_.begin() + count_, out_.begin() + i);
      --count_;
      break;
    }
    const int capacity = nearestOnly_ ? 1 : static_cast<int>(out_.size());
    // A full list turns away a hit that is no nearer than its last entry. Past this point there is
    // either a free place or a last entry that has to go.
    if (count_ == capacity && hit.distance >= out_[count_ - 1].distance) return;
    int at = 0;
    while (at < count_ && out_[at].distance <= hit.distance) ++at;
    // When the list is full the last entry is left out of the shift and so dropped. With room for
    // 3 and distances 1, 4, 7, a hit at 2 gives at = 1 and last = 2: the 4 moves to index 2 over
    // the 7, and the list becomes 1, 2, 4.
    int last = std::min(count_, capacity - 1);
    std::move_backward(out_.begin() + at, out_.begin() + last, out_.begin() + last + 1);
    out_[at] = hit;
    count_ = std::min(count_ + 1, capacity);
  }
  int count() const { return count_; }

 private:
  std::span<RaycastHit> out_;
  bool nearestOnly_;
  int count_ = 0;
};

// Queries run after a sync, so the collider's body is settled and quick to ask for.
RaycastHit makeHit(Collider* c, Vec3 point, Vec3 normal, Vec3 direction, float distance) {
  // A zero normal stays zero instead of turning into NaN, and the test below then leaves it as it
  // is.
  normal = math::normalizedOrZero(normal);
  if (glm::dot(normal, direction) > 0) normal = -normal;  // always facing the caster
  return RaycastHit{c, &c->gameObject(), c->attachedRigidbody(), point, normal, distance};
}

// Collects what a ray meets into a HitList. With nearestOnly the closest fraction shrinks at each
// hit, so Bullet can pass over whatever lies beyond; otherwise it stays at its starting value and
// hits behind the first are reported too.
struct RayHits : btCollisionWorld::RayResultCallback {
  RayHits(const PhysicsWorld& w, LayerMask m, bool t, HitList& l, Vec3 o, Vec3 d, float len, bool nearest)
      : world(w), mask(m), triggers(t), hits(l), origin(o), direction(d), length(len), nearestOnly(nearest) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return passes(proxy, mask, triggers); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound body this index is the child shape, for a mesh it is the triangle. colliderOf
    // uses it only when the object is a body, so a triangle number cannot pick the wrong collider.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = world.colliderOf(r.m_collisionObject, child);
    if (!c) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The fraction runs from 0 at the origin to 1 at the far end: 0.25 of a ray 20 long is a
    // distance of 5. This relies on `direction` having length 1.
    float distance = r.m_hitFraction * length;
    hits.add(makeHit(c, origin + direction * distance, bt::vec(n), direction, distance));
    // The base class's hasHit() looks at this member.
    m_collisionObject = r.m_collisionObject;
    if (nearestOnly) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }

  const PhysicsWorld& world;
  LayerMask mask;
  bool triggers;
  HitList& hits;
  Vec3 origin, direction;
  float length;
  bool nearestOnly;
};

// The same collecting as RayHits for a moving convex shape, with one collider that can be left
// out. The ignored collider is dropped in two places: by its Bullet object before any geometry is
// tested, and by its identity on each hit when it shares a body with other colliders.
struct SweepHits : btCollisionWorld::ConvexResultCallback {
  SweepHits(const PhysicsWorld& w, LayerMask m, bool t, HitList& l, Vec3 d, float len, bool nearest)
      : world(w), mask(m), triggers(t), hits(l), direction(d), length(len), nearestOnly(nearest) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != skipObject && passes(proxy, mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = world.colliderOf(r.m_hitCollisionObject, child);
    if (!c || c == skip) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Bullet hands the world point over in the field named local.
    hits.add(makeHit(c, bt::vec(r.m_hitPointLocal), bt::vec(n), direction, r.m_hitFraction * length));
    if (nearestOnly) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }

  const PhysicsWorld& world;
  LayerMask mask;
  bool triggers;
  HitList& hits;
  Vec3 direction;
  float length;
  bool nearestOnly;
  const Collider* skip = nullptr;
  const void* skipObject = nullptr;  // the Bullet object holding only `skip`, left out before any test
};

// Gathers the distinct colliders touching a probe, either into a growing vector or into a span of
// fixed size. Exactly one of them is used: when `grow` is null the span is filled and `count`
// tells how much of it is valid.
struct OverlapHits : btCollisionWorld::ContactResultCallback {
  OverlapHits(const PhysicsWorld& w, const btCollisionObject& p, LayerMask m, bool t, std::vector<Collider*>* g,
              std::span<Collider*> f)
      : world(w), probe(p), mask(m), triggers(t), grow(g), fixed(f) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return passes(proxy, mask, triggers); }

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may hand the pair over in either order, so the probe is recognised by its address and
    // the other side is looked up.
    const bool firstIsProbe = w0->getCollisionObject() == &probe;
    Collider* c = firstIsProbe ? world.colliderOf(w1->getCollisionObject(), index1)
                               : world.colliderOf(w0->getCollisionObject(), index0);
    if (!c) return 0;
    // One collider can give several contact points, hence the search before adding. In the fixed
    // form, colliders found after the span is full are dropped.
    if (grow) {
      if (std::find(grow->begin(), grow->end(), c) == grow->end()) grow->push_back(c);
    } else if (std::find(fixed.begin(), fixed.begin() + count, c) == fixed.begin() + count &&
               count < static_cast<int>(fixed.size())) {
      fixed[static_cast<size_t>(count++)] = c;
    }
    return 0;
  }

  const PhysicsWorld& world;
  const btCollisionObject& probe;
  LayerMask mask;
  bool triggers;
  std::vector<Collider*>* grow;
  std::span<Collider*> fixed;
  int count = 0;
};

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// An explicit choice wins over the world's queriesHitTriggers setting, which counts only for
// UseGlobal.
bool PhysicsWorld::seesTriggers(QueryTriggerInteraction q) const {
  return q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

// Turns the caller's limit into a finite length, since Bullet needs an end point. An endless query
// in a world without colliders gives 0, which the callers take as "nothing to hit".
float PhysicsWorld::castLength(Vec3 origin, float maxDistance) const {
  if (std::isfinite(maxDistance)) return maxDistance;
  if (colliders_.empty()) return 0;
  // Unlimited: far enough to leave everything behind, and no further, so Bullet keeps precision.
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  float farthest = 0;
  // The farthest point of a box from anywhere is one of its corners, and the three bits of k pick
  // the high or low side on x, y and z. Bounds from (0,0,0) to (3,4,0) seen from the origin give
  // 5, so the cast is 6 long.
  for (int k = 0; k < 8; ++k) {
    Vec3 corner(k & 1 ? hi.x() : lo.x(), k & 2 ? hi.y() : lo.y(), k & 4 ? hi.z() : lo.z());
    farthest = std::max(farthest, glm::length(corner - origin));
  }
  return farthest + 1;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                                                QueryTriggerInteraction triggers) {
  RaycastHit hit;
  // A span of one element puts raycastNonAlloc into its nearest-only mode.
  if (raycastNonAlloc(origin, direction, std::span<RaycastHit>(&hit, 1), maxDistance, layerMask, triggers) == 0)
    return std::nullopt;
  return hit;
}

int PhysicsWorld::raycastNonAlloc(Vec3 origin, Vec3 direction, std::span<RaycastHit> results, float maxDistance,
                                  LayerMask layerMask, QueryTriggerInteraction triggers) {
  const float dirLength = glm::length(direction);
  // Written as !(maxDistance > 0) so that NaN is refused together with zero and negative limits.
  // Infinity passes and is handled by castLength.
  if (results.empty() || !finite(origin) || !finite(direction) || dirLength < math::kEpsilon || !(maxDistance > 0))
    return 0;
  // Must come before castLength, which reads the broadphase bounds that the sync may change.
  syncForQuery(triggers);
  const Vec3 dir = direction / dirLength;
  const float length = castLength(origin, maxDistance);
  if (length <= 0) return 0;
  const bool nearestOnly = results.size() == 1;
  HitList hits(results, nearestOnly);
  RayHits cb(*this, layerMask, seesTriggers(triggers), hits, origin, dir, length, nearestOnly);
  world_->rayTest(bt::vec(origin), bt::vec(origin + dir * length), cb);
  return hits.count();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                                                 QueryTriggerInteraction triggers) {
  // One entry per collider is enough because HitList keeps one hit for each. The minimum of 2
  // matters when the world holds a single collider or none: a span of one would switch to
  // nearest-only, and this call wants the full collecting mode.
  std::vector<RaycastHit> out(std::max<size_t>(colliders_.size(), 2));
  out.resize(static_cast<size_t>(raycastNonAlloc(origin, direction, out, maxDistance, layerMask, triggers)));
  return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask layerMask,
                                                   QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  // The negated comparison also refuses a NaN radius. Zero is accepted and becomes a tiny ball
  // below.
  if (!(radius >= 0) || !std::isfinite(radius) || !finite(center)) return out;
  syncForQuery(triggers);
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is never added to the world; it lives on the stack for the length of contactTest.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(bt::transform(center, Quat(1, 0, 0, 0)));
  OverlapHits cb(*this, probe, layerMask, seesTriggers(triggers), &out, {});
  world_->contactTest(&probe, cb);
  return out;
}

int PhysicsWorld::overlapSphereNonAlloc(Vec3 center, float radius, std::span<Collider*> results, LayerMask layerMask,
                                        QueryTriggerInteraction triggers) {
  if (results.empty() || !(radius >= 0) || !std::isfinite(radius) || !finite(center)) return 0;
  syncForQuery(triggers);
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(bt::transform(center, Quat(1, 0, 0, 0)));
  OverlapHits cb(*this, probe, layerMask, seesTriggers(triggers), nullptr, results);
  world_->contactTest(&probe, cb);
  return cb.count;
}

// Finds the one Bullet object that holds nothing but this collider, so that a sweep can skip it
// cheaply. That is the collider's own object, or its body when no other collider is joined to it.
// Null means there is no such object, and the sweep then filters hit by hit.
const btCollisionObject* PhysicsWorld::soleObjectOf(const Collider* c) const {
  if (!c || c->world_ != this) return nullptr;
  if (c->object_) return c->object_.get();
  if (c->joined_ && c->body_ && c->body_->colliders_.size() == 1 && c->body_->inBullet_) return &c->body_->body();
  return nullptr;
}

// The common path of the sphere and capsule casts. The shape keeps one rotation from start to end,
// so it slides without turning, and distances are measured along the path of its centre.
int PhysicsWorld::sweep(const btConvexShape& shape, Quat rotation, Vec3 origin, Vec3 direction, float maxDistance,
                        LayerMask layerMask, QueryTriggerInteraction triggers, std::span<RaycastHit> results,
                        bool nearestOnly, const Collider* ignore) {
  const float dirLength = glm::length(direction);
  if (results.empty() || !finite(origin) || !finite(direction) || dirLength < math::kEpsilon || !(maxDistance > 0))
    return 0;
  syncForQuery(triggers);
  const Vec3 dir = direction / dirLength;
  const float length = castLength(origin, maxDistance);
  if (length <= 0) return 0;
  HitList hits(results, nearestOnly);
  SweepHits cb(*this, layerMask, seesTriggers(triggers), hits, dir, length, nearestOnly);
  cb.skip = ignore;
  // Asked only after the sync, which may attach the collider to another body or give it a new
  // object.
  cb.skipObject = soleObjectOf(ignore);
  world_->convexSweepTest(&shape, bt::transform(origin, rotation), bt::transform(origin + dir * length, rotation), cb);
  return hits.count();
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   LayerMask layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  if (!std::isfinite(radius)) return std::nullopt;
  // The smallest radius is 1e-4, so a cast with radius 0 acts almost like a ray.
  btSphereShape sphere(std::max(radius, 1e-4f));
  if (sweep(sphere, Quat(1, 0, 0, 0), origin, direction, maxDistance, layerMask, triggers, {&hit, 1}, true) == 0)
    return std::nullopt;
  return hit;
}

int PhysicsWorld::sphereCastNonAlloc(Vec3 origin, float radius, Vec3 direction, std::span<RaycastHit> results,
                                     float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers,
                                     const Collider* ignore) {
  if (!std::isfinite(radius)) return 0;
  btSphereShape sphere(std::max(radius, 1e-4f));
  // Passing nearestOnly as false makes Bullet report every collider on the way; the list then
  // keeps as many of the nearest as fit in the span.
  return sweep(sphere, Quat(1, 0, 0, 0), origin, direction, maxDistance, layerMask, triggers, results, false, ignore);
}

namespace {
// A capsule along Y turned onto the line from point1 to point2 (a ball when they meet).
struct CastCapsule {
  // Members are initialised in the order they are declared, so `length` has to stay first: the
  // capsule and the rotation are both made from it. Bullet's capsule height runs between the
  // centres of the end balls. Points (0,1,0) and (0,3,0) with radius 0.5 give length 2, a total
  // height of 3 and the centre (0,2,0).
  CastCapsule(Vec3 p1, Vec3 p2, float radius)
      : length(glm::length(p2 - p1)),
        capsule(std::max(radius, 1e-4f), length),
        rotation(length > math::kEpsilon ? math::fromToRotation(Vec3(0, 1, 0), (p2 - p1) / length) : Quat(1, 0, 0, 0)),
        center((p1 + p2) * 0.5f) {}
  float length;
  btCapsuleShape capsule;
  Quat rotation;
  Vec3 center;
};
}  // namespace

std::optional<RaycastHit> PhysicsWorld::capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                    float maxDistance, LayerMask layerMask,
                                                    QueryTriggerInteraction triggers) {
  RaycastHit hit;
  // sweep checks only the capsule's centre, so the end points are checked here, before a length
  // and a rotation are made from them.
  if (!std::isfinite(radius) || !finite(point1) || !finite(point2)) return std::nullopt;
  CastCapsule c(point1, point2, radius);
  if (sweep(c.capsule, c.rotation, c.center, direction, maxDistance, layerMask, triggers, {&hit, 1}, true) == 0)
    return std::nullopt;
  return hit;
}

int PhysicsWorld::capsuleCastNonAlloc(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                      std::span<RaycastHit> results, float maxDistance, LayerMask layerMask,
                                      QueryTriggerInteraction triggers) {
  if (!std::isfinite(radius) || !finite(point1) || !finite(point2)) return 0;
  CastCapsule c(point1, point2, radius);
  return sweep(c.capsule, c.rotation, c.center, direction, maxDistance, layerMask, triggers, results, false);
}

}  // namespace ws
