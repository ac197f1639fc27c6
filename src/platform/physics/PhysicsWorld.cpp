/*
 * Mirrors colliders and rigid bodies into a Bullet world and carries the results of each step back
 * to their transforms. Adding or removing a component only edits lists and sets dirty flags; the
 * Bullet side is built at the next sync. A sync applies layer masks first, then decides which
 * colliders merge into a body's shape and which get a collision object of their own, then updates
 * colliders, and bodies last, because collider changes mark body shapes dirty. What was last given
 * to Bullet is remembered in the built, placed, applied and seen fields, and comparing against
 * those finds the work to do. Bullet holds raw pointers to shapes and objects, so they are taken
 * out of it before they are freed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

namespace {

// Bullet damps by (1 - d)^dt; this gives dv/dt = -drag × v.
float bulletDamping(float drag) { return std::clamp(1 - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

// Where a collider's shape sits in the frame of its body's object, from local transforms only,
// so the answer does not drift while the body moves.
void poseInBody(const Collider& c, const Rigidbody& b, Vec3& offset, Quat& rotation) {
  // The walk stops below the body's own transform, so a collider on the body's object keeps the
  // identity chain and its offset is just its scaled centre.
  const Transform& bodyT = b.transform();
  Mat4 chain(1.0f);
  Quat turn(1, 0, 0, 0);
  for (const Transform* t = &c.transform(); t && t != &bodyT; t = t->parent()) {
    chain = math::trs(t->localPosition(), t->localRotation(), t->localScale()) * chain;
    turn = t->localRotation() * turn;
  }
  // Bullet poses carry no scale, so the body's scale goes into the offset: a child at local (1, 0,
  // 0) with centre 0 under a body scaled by 2 ends up at (2, 0, 0).
  offset = bodyT.lossyScale() * Vec3(chain * Vec4(c.center, 1));
  rotation = glm::normalize(turn);
}

// Compared as bytes, which costs a fraction of comparing eight floats one by one; a value
// that differs only as -0 from 0 just rebuilds the same shape once.
bool sameBits(const ShapeKey& a, const ShapeKey& b) { return std::memcmp(a.data(), b.data(), sizeof(ShapeKey)) == 0; }

// Half the smallest extent of a shape: a ball of this radius fits inside it.
float innerRadius(const btCollisionShape& shape) {
  btVector3 lo, hi;
  btTransform identity;
  identity.setIdentity();
  shape.getAabb(identity, lo, hi);
  btVector3 size = hi - lo;
  // Bounds of 2 × 1 × 4 give 0.5. The floor keeps the result above zero for flat shapes, since
  // Bullet takes a motion threshold of 0 as "never sweep".
  return std::max(0.5f * std::min({size.x(), size.y(), size.z()}), 1e-3f);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  // Bullet's default pools hold 4096 contacts (3.6 MB up front); a hunt has a few hundred at
  // most, and past the pool Bullet takes memory as it goes.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 512;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  // Each part is handed raw pointers to the ones before it, so this order matters, and so does the
  // order of the members: the world is declared after what it uses and is therefore destroyed
  // first.
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(bt::vec(gravity_));
  // Static colliders only need their bounds refreshed when they move, which we tell Bullet.
  world_->setForceUpdateAllAabbs(false);
  pairFilter_ = std::make_unique<PairFilter>();
  world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  // Must be filled before anything is placed, since the masks are read when objects enter Bullet.
  std::fill(std::begin(layerMasks_), std::end(layerMasks_), kAllLayers);
  contacts_ = std::make_unique<ContactTracker>(*this);
}

// Bodies go first, which detaches the colliders riding on them. Both loops take from the back, so
// the list shrinks without reshuffling, and every component ends with a null world pointer.
PhysicsWorld::~PhysicsWorld() {
  while (!bodies_.empty()) removeBody(*bodies_.back());
  while (!colliders_.empty()) removeCollider(*colliders_.back());
}

// ---- membership -------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
  // Being in a world already makes this a no-op. Otherwise the collider is only listed here;
  // resolveAttachments() gives it a shape at the next sync.
  if (c.world_) return;
  c.world_ = this;
  // A collider that leaves and comes back gets a new id, higher than those handed out before.
  c.id_ = nextId_++;
  c.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  c.transform().addObserver(c);
  structureDirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
  if (c.world_ != this) return;
  detach(c);
  c.transform().removeObserver(c);
  // A pointer left in a queue would be read by the next sync, when the collider may be gone.
  dropQueued(c);
  // Removal in constant time: the last collider takes the freed slot. With five colliders,
  // removing slot 1 moves the one in slot 4 there, so the list's order is not stable.
  Collider* last = colliders_.back();
  colliders_[static_cast<size_t>(c.slot_)] = last;
  last->slot_ = c.slot_;
  colliders_.pop_back();
  // Comes after the slot handover because the last collider can be this one.
  c.slot_ = -1;
  c.world_ = nullptr;
  structureDirty_ = true;
  // Sleeping bodies may have been resting on it and would otherwise hang in the air.
  wakeAll();
}

void PhysicsWorld::addBody(Rigidbody& b) {
  if (b.world_) return;
  b.body();
  b.world_ = this;
  b.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&b);
  // This is the body's way into Bullet: the next syncBody() sees the flag, builds the shape and
  // adds the body.
  b.shapeDirty_ = true;
  structureDirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  if (b.world_ != this) return;
  // Searches all colliders rather than the body's own list, because triggers and colliders that
  // cannot join a body point to it without being in that list. Once detached they count as
  // unplaced, so the next resolveAttachments() finds them a new body or none.
  std::vector<Collider*> riders;
  for (Collider* c : colliders_)
    if (c->body_ == &b) riders.push_back(c);
  for (Collider* c : riders) detach(*c);
  removeBodyFromBullet(b);
  Rigidbody* last = bodies_.back();
  bodies_[static_cast<size_t>(b.slot_)] = last;
  last->slot_ = b.slot_;
  bodies_.pop_back();
  b.slot_ = -1;
  b.world_ = nullptr;
  b.hasMoveTarget_ = false;
  structureDirty_ = true;
  wakeAll();
}

// Each object that carries a body of this world, with the first of them in its component list.
PhysicsWorld::BodyOwners PhysicsWorld::bodyOwners() const {
  BodyOwners owners;
  owners.reserve(bodies_.size());
  for (Rigidbody* b : bodies_) {
    if (b->isDestroyPending()) continue;
    // With two bodies on one object, the order of bodies_ cannot decide, as removals shuffle it.
    // The object's component list is asked instead, so the choice stays the same from one sync to
    // the next.
    auto [at, fresh] = owners.try_emplace(&b->gameObject(), b);
    if (fresh) continue;
    for (const auto& component : b->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->world_ == this && !rb->isDestroyPending()) {
        at->second = rb;
        break;
      }
  }
  return owners;
}

// The body on the collider's object or the nearest parent that has one. A ground has hundreds of
// colliders and few bodies, so a look-up per parent beats asking every component what it is.
Rigidbody* PhysicsWorld::bodyFor(const Collider& c, const BodyOwners& owners) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto at = owners.find(&t->gameObject()); at != owners.end()) return at->second;
  return nullptr;
}

void PhysicsWorld::resolveAttachments() {
  structureDirty_ = false;
  const BodyOwners owners = bodyOwners();
  for (Collider* c : colliders_) {
    Rigidbody* want = bodyFor(*c, owners);
    bool join = want && c->canJoinBody() && !c->isTrigger;
    // False for a collider that was just added or detached, which forces an attach even when all
    // the other values happen to match.
    bool placed = c->joined_ || c->object_;
    if (placed && c->body_ == want && c->joined_ == join && c->placedTrigger_ == c->isTrigger) continue;
    detach(*c);
    attach(*c, want);
  }
}

void PhysicsWorld::attach(Collider& c, Rigidbody* body) {
  c.body_ = body;
  c.placedTrigger_ = c.isTrigger;
  // The last field stays false: an object of the collider's own is placed from its transform and
  // never moved by the simulation.
  c.link_ = PhysicsLink{&c, body, c.isTrigger, false};
  c.joined_ = body && c.canJoinBody() && !c.isTrigger;
  if (!c.joined_) {
    placeOwnObject(c);
    return;
  }
  // A joined collider only builds its shape here. It reaches Bullet when rebuildBodyShape() puts
  // it into the body.
  c.shape_ = c.makeShape(c.transform().lossyScale());
  c.builtKey_ = c.shapeKey();
  c.builtScale_ = c.transform().lossyScale();
  body->colliders_.push_back(&c);
  body->shapeDirty_ = true;
}

void PhysicsWorld::detach(Collider& c) {
  if (c.joined_ && c.body_) {
    Rigidbody& b = *c.body_;
    // Has to run while the collider still owns the shape, because the body or its compound points
    // to it.
    releaseShape(b, c);
    b.colliders_.erase(std::remove(b.colliders_.begin(), b.colliders_.end(), &c), b.colliders_.end());
    b.shapeDirty_ = true;
  }
  removeOwnObject(c);
  c.body_ = nullptr;
  c.joined_ = false;
}

// ---- colliders with objects of their own ------------------------------------------------

int PhysicsWorld::filterGroup(int layer) const { return static_cast<int>(layerBit(layer)); }
// Clamped before indexing the array: layer 40 reads the mask of layer 31.
int PhysicsWorld::filterMask(int layer) const { return static_cast<int>(layerMasks_[std::clamp(layer, 0, 31)]); }

void PhysicsWorld::placeOwnObject(Collider& c) {
  // Also makes this the way to rebuild an object: the old one must leave Bullet before its shape
  // is replaced below.
  removeOwnObject(c);
  const Transform& t = c.transform();
  const Vec3 scale = t.lossyScale();
  c.shape_ = c.makeShape(scale);
  c.builtKey_ = c.shapeKey();
  c.builtScale_ = scale;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape_.get());
  object->setUserPointer(&c.link_);
  // Bullet skips a pair when both sides are inactive. A collider that follows a body therefore
  // never sleeps, so it is still checked against static ones, while static colliders start asleep.
  const bool follows = c.body_ != nullptr;
  int flags = follows ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  c.placedRotation_ = t.rotation();
  // The centre is scaled, then turned: centre (0, 1, 0) at scale 2 on an unrotated object at (5,
  // 0, 0) is placed at (5, 2, 0).
  c.placedPosition_ = t.position() + c.placedRotation_ * (c.center * scale);
  c.placedCenter_ = c.center;
  c.placedChange_ = t.changeCount();
  object->setWorldTransform(bt::transform(c.placedPosition_, c.placedRotation_));
  object->setInterpolationWorldTransform(object->getWorldTransform());
  object->forceActivationState(follows ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c.placedLayer_ = c.gameObject().layer();
  // A query-only trigger meets nothing in the world's own steps: only queries find it.
  const bool queried = c.queryOnly && c.isTrigger;
  world_->addCollisionObject(object.get(), filterGroup(c.placedLayer_), queried ? 0 : filterMask(c.placedLayer_));
  c.object_ = std::move(object);
}

void PhysicsWorld::removeOwnObject(Collider& c) {
  if (!c.object_) return;
  world_->removeCollisionObject(c.object_.get());
  c.object_.reset();
}

void PhysicsWorld::syncCollider(Collider& c) {
  const Transform& t = c.transform();
  const Vec3 scale = t.lossyScale();
  const bool reshape = c.shapeKey() != c.builtKey_ || scale != c.builtScale_;
  // Only the shape matters for a joined collider; a change of its place in the body is found by
  // childrenMoved().
  if (c.joined_) {
    if (!reshape) return;
    Rigidbody& b = *c.body_;
    releaseShape(b, c);
    c.shape_ = c.makeShape(scale);
    c.builtKey_ = c.shapeKey();
    c.builtScale_ = scale;
    b.shapeDirty_ = true;
    return;
  }
  if (!c.object_) return;
  // Bullet stores the filter group and mask when an object is added, so a new layer means placing
  // it again.
  if (reshape || c.gameObject().layer() != c.placedLayer_) {
    placeOwnObject(c);
    if (!c.body_) wakeAll();
    return;
  }
  // Most colliders (trees, rocks) never move: nothing to do while their transform stands.
  if (t.changeCount() == c.placedChange_ && c.center == c.placedCenter_) return;
  c.placedChange_ = t.changeCount();
  c.placedCenter_ = c.center;
  const Quat rot = t.rotation();
  const Vec3 pos = t.position() + rot * (c.center * scale);
  // The change count can rise while the final pose stays equal, for instance when a position is
  // set to the value it had.
  if (pos == c.placedPosition_ && rot == c.placedRotation_) return;
  c.placedPosition_ = pos;
  c.placedRotation_ = rot;
  btTransform pose = bt::transform(pos, rot);
  Vec3 oldLo, oldHi;
  // Taken before the pose changes. Joined with the bounds after the move, a collider going from x
  // 0..1 to x 3..4 wakes sleepers anywhere in 0..4.
  c.worldBounds(oldLo, oldHi);
  c.object_->setWorldTransform(pose);
  c.object_->setInterpolationWorldTransform(pose);
  world_->updateSingleAabb(c.object_.get());
  if (c.body_ || (c.queryOnly && c.isTrigger)) return;
  // What rested on it, or what it now moves into, must notice.
  Vec3 lo, hi;
  c.worldBounds(lo, hi);
  wakeNear(glm::min(lo, oldLo), glm::max(hi, oldHi));
}

// ---- bodies -------------------------------------------------------------------------------

bool PhysicsWorld::childrenMoved(Rigidbody& b) {
  // Exact comparison works because poseInBody() uses local transforms only: unchanged inputs give
  // the same result wherever the body is.
  for (Collider* c : b.colliders_) {
    Vec3 offset;
    Quat rotation;
    poseInBody(*c, b, offset, rotation);
    if (offset != c->offsetInBody_ || rotation != c->rotationInBody_) return true;
  }
  return false;
}

void PhysicsWorld::releaseShape(Rigidbody& b, Collider& c) {
  // At once: the collider's shape may be freed before the next sync.
  if (b.shape_ == c.shape_.get()) {
    removeBodyFromBullet(b);
    b.ownShape_ = std::make_unique<btEmptyShape>();
    b.shape_ = b.ownShape_.get();
    b.body().setCollisionShape(b.shape_);
  } else if (b.shape_ && b.shape_->isCompound()) {
    static_cast<btCompoundShape*>(b.shape_)->removeChildShape(c.shape_.get());
  }
  b.shapeDirty_ = true;
}

void PhysicsWorld::rebuildBodyShape(Rigidbody& b) {
  removeBodyFromBullet(b);
  btRigidBody& rb = b.body();
  // Held until the function returns, so the shape that the Bullet body still points to lives until
  // setCollisionShape() replaces it.
  std::unique_ptr<btCollisionShape> old = std::move(b.ownShape_);
  for (Collider* c : b.colliders_) poseInBody(*c, b, c->offsetInBody_, c->rotationInBody_);
  if (b.colliders_.empty()) {
    b.ownShape_ = std::make_unique<btEmptyShape>();
    b.shape_ = b.ownShape_.get();
    b.centerOfMass_ = Vec3(0);
  } else if (b.colliders_.size() == 1 && b.colliders_[0]->rotationInBody_ == Quat(1, 0, 0, 0)) {
    // A single unrotated collider needs no compound: its shape is borrowed and the body's centre
    // moved onto it. A rotated one cannot take this path, since the Bullet body must keep the
    // rotation of its object.
    Collider& only = *b.colliders_[0];
    b.shape_ = only.shape_.get();
    b.centerOfMass_ = only.offsetInBody_;
  } else {
    // The first argument gives the compound a bounds tree, used only above eight children; fewer
    // are simply tested one by one.
    auto compound = std::make_unique<btCompoundShape>(b.colliders_.size() > 8, static_cast<int>(b.colliders_.size()));
    // Starts inverted so that the first shape sets both ends. Shapes spanning x -1..1 and 3..5,
    // with offsets 0 and 4, give -1..5: the centre becomes 2 and the children sit at -2 and 2.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (Collider* c : b.colliders_) {
      btVector3 clo, chi;
      c->shape_->getAabb(bt::transform(c->offsetInBody_, c->rotationInBody_), clo, chi);
      lo.setMin(clo);
      hi.setMax(chi);
    }
    // The body turns about the middle of its shapes, not about its object's origin.
    b.centerOfMass_ = bt::vec((lo + hi) * 0.5f);
    for (Collider* c : b.colliders_)
      compound->addChildShape(bt::transform(c->offsetInBody_ - b.centerOfMass_, c->rotationInBody_), c->shape_.get());
    b.ownShape_ = std::move(compound);
    b.shape_ = b.ownShape_.get();
  }
  rb.setCollisionShape(b.shape_);
  b.shapeDirty_ = false;
  b.applied_.mass = -1;  // inertia follows the new shape
  // The centre of mass may have changed, so the Bullet pose is worked out again before the body
  // goes back in.
  teleport(b);
  addBodyToBullet(b);
}

void PhysicsWorld::applyBodySettings(Rigidbody& b) {
  btRigidBody& rb = b.body();
  // Bullet treats mass 0 as immovable, so a dynamic body keeps at least a tiny one.
  const float mass = std::max(b.mass, 1e-4f);
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.isKinematic) {
    rb.setMassProps(0, btVector3(0, 0, 0));
    // The flags were read before setMassProps(), which marks a massless body as static; writing
    // them back leaves the kinematic bit alone.
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    // An empty shape has no inertia to work out. The zero left in place makes Bullet use an
    // inverse inertia of zero, so torque does not turn a body without colliders.
    if (!b.colliders_.empty()) b.shape_->calculateLocalInertia(mass, inertia);
    rb.setMassProps(mass, inertia);
    rb.setCollisionFlags(flags);
    // A body that moves more than about its own size in one step is swept, so fast bullets
    // cannot pass through thin things between two steps.
    const float size = innerRadius(*b.shape_);
    // With an inner radius of 0.5 the sweep starts once a step moves the body more than 0.5, and
    // uses a ball of radius 0.4, which lies within the shape.
    rb.setCcdMotionThreshold(size);
    rb.setCcdSweptSphereRadius(size * 0.8f);
    rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
  }
  rb.setAngularFactor(b.freezeRotation ? 0 : 1);
  if (b.freezeRotation) rb.setAngularVelocity(btVector3(0, 0, 0));
  // Without the flag, a later change of the world's gravity would be applied to this body too.
  rb.setFlags((rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) | (b.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY));
  rb.setGravity(b.useGravity ? bt::vec(gravity_) : btVector3(0, 0, 0));
  rb.setDamping(bulletDamping(b.drag), bulletDamping(b.angularDrag));
  rb.updateInertiaTensor();
  b.link_.dynamic = !b.isKinematic;
  // Stores the mass as it was set, not the raised one, or syncBody() would see a difference at
  // every sync.
  b.applied_ = {b.mass, b.drag, b.angularDrag, b.useGravity, b.isKinematic, b.freezeRotation, b.gameObject().layer()};
}

void PhysicsWorld::addBodyToBullet(Rigidbody& b) {
  if (b.inBullet_) return;
  // Must come before adding: Bullet sorts bodies by their static and kinematic flags as they
  // enter, and the layer read below is recorded here.
  applyBodySettings(b);
  world_->addRigidBody(&b.body(), filterGroup(b.applied_.layer), filterMask(b.applied_.layer));
  // Bullet gives every new body the world's gravity.
  if (!b.useGravity) b.body().setGravity(btVector3(0, 0, 0));
  b.inBullet_ = true;
}

void PhysicsWorld::removeBodyFromBullet(Rigidbody& b) {
  if (!b.inBullet_) return;
  world_->removeRigidBody(&b.body());
  b.inBullet_ = false;
}

void PhysicsWorld::teleport(Rigidbody& b) {
  const Transform& t = b.transform();
  // Remembering this pose lets syncBody() tell a move made by other code from one it already
  // knows.
  b.seenPosition_ = t.position();
  b.seenRotation_ = t.rotation();
  btRigidBody& rb = b.body();
  // Bullet's origin is the centre of mass. With a centre of (0, 1, 0), an object at (0, 5, 0)
  // turned 90° about z gives (-1, 5, 0). Velocities are left alone.
  btTransform pose = bt::transform(b.seenPosition_ + b.seenRotation_ * b.centerOfMass_, b.seenRotation_);
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  if (b.inBullet_) {
    world_->updateSingleAabb(&rb);
    rb.activate(true);
  }
}

void PhysicsWorld::syncBody(Rigidbody& b) {
  // Shape first: a rebuild also applies the settings and records them, so the comparisons below
  // then find nothing left to do.
  if (b.shapeDirty_ || childrenMoved(b)) rebuildBodyShape(b);
  const auto& a = b.applied_;
  const bool rebuild = a.mass != b.mass || a.isKinematic != b.isKinematic || a.freezeRotation != b.freezeRotation ||
                       a.useGravity != b.useGravity || a.layer != b.gameObject().layer();
  if (rebuild) {
    // Taken out and added again because Bullet fixes a body's filter and its static or moving role
    // on entry. Damping has no such tie and is changed in place below.
    removeBodyFromBullet(b);
    addBodyToBullet(b);
  } else if (a.drag != b.drag || a.angularDrag != b.angularDrag) {
    b.body().setDamping(bulletDamping(b.drag), bulletDamping(b.angularDrag));
    b.applied_.drag = b.drag;
    b.applied_.angularDrag = b.angularDrag;
  }
  btRigidBody& rb = b.body();
  if (b.hasMoveTarget_ && b.isKinematic) {
    // Only the target moves: Bullet takes the body's velocity from the distance to it.
    rb.setWorldTransform(bt::transform(b.movePosition_ + b.moveRotation_ * b.centerOfMass_, b.moveRotation_));
  } else {
    // A move target is meant for kinematic bodies; one left on a dynamic body is dropped.
    b.hasMoveTarget_ = false;
    const Transform& t = b.transform();
    // Its own results are recorded by writeBack(), so a difference here means that other code
    // moved the object.
    if (t.position() != b.seenPosition_ || t.rotation() != b.seenRotation_) teleport(b);
  }
  // Read before the step because the solver changes it there.
  b.velocityBeforeStep_ = bt::vec(rb.getLinearVelocity());
}

void PhysicsWorld::writeBack(Rigidbody& b) {
  Transform& t = b.transform();
  btRigidBody& rb = b.body();
  if (b.isKinematic) {
    // Without a target, a kinematic body follows its transform, so there is nothing to write.
    if (!b.hasMoveTarget_) return;
    b.hasMoveTarget_ = false;
    t.setPosition(b.movePosition_);
    t.setRotation(b.moveRotation_);
  } else {
    // A sleeping body holds still, and its transform already has its pose.
    if (!rb.isActive()) return;
    const btTransform& pose = rb.getWorldTransform();
    const Quat rot = glm::normalize(bt::quat(pose.getRotation()));
    // The reverse of teleport(): a Bullet origin of (-1, 5, 0), turned 90° about z with centre (0,
    // 1, 0), puts the object back at (0, 5, 0).
    t.setPosition(bt::vec(pose.getOrigin()) - rot * b.centerOfMass_);
    if (!b.freezeRotation) t.setRotation(rot);
  }
  // Read back from the transform, not taken from Bullet, so rounding on the way through a parent
  // is not mistaken for a move.
  b.seenPosition_ = t.position();
  b.seenRotation_ = t.rotation();
}

void PhysicsWorld::wakeNear(Vec3 lo, Vec3 hi) {
  // Resting bodies may sit a small gap away from what holds them, so the box is widened to reach
  // them.
  const btVector3 margin(0.1f, 0.1f, 0.1f);
  const btVector3 boxLo = bt::vec(lo) - margin, boxHi = bt::vec(hi) + margin;
  for (Rigidbody* b : bodies_) {
    if (!b->inBullet_ || b->isKinematic || b->body().isActive()) continue;
    btVector3 bLo, bHi;
    b->body().getAabb(bLo, bHi);
    if (TestAabbAgainstAabb2(bLo, bHi, boxLo, boxHi)) b->body().activate(true);
  }
}

void PhysicsWorld::wakeAll() {
  for (Rigidbody* b : bodies_)
    if (b->inBullet_ && !b->isKinematic) b->body().activate(true);
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsWorld::setGravity(Vec3 g) {
  gravity_ = g;
  world_->setGravity(bt::vec(g));
  wakeAll();
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
  // Both directions are written, which keeps the table symmetric: ignoring 2 and 5 clears bit 5 in
  // mask 2 and bit 2 in mask 5.
  auto set = [&](int a, int b) {
    if (ignore)
      layerMasks_[a] &= ~layerBit(b);
    else
      layerMasks_[a] |= layerBit(b);
  };
  set(layerA, layerB);
  set(layerB, layerA);
  // Objects already in Bullet keep their old masks until the next sync runs refilterAll().
  filtersDirty_ = true;
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return (layerMasks_[layerA] & layerBit(layerB)) != 0;
}

void PhysicsWorld::refilterAll() {
  filtersDirty_ = false;
  for (Collider* c : colliders_)
    if (c->object_) placeOwnObject(*c);
  for (Rigidbody* b : bodies_)
    if (b->inBullet_) {
      removeBodyFromBullet(*b);
      addBodyToBullet(*b);
    }
  wakeAll();
}

void PhysicsWorld::syncTransforms() {
  // Makes checkFields() look again even if it already ran this frame.
  fieldsCheckedFrame_ = -1;
  syncStepped();
  syncQueryOnly();
}

void PhysicsWorld::queueMoved(Collider& c) {
  c.queued_ = true;
  (c.queryOnly && c.isTrigger ? movedQueryOnly_ : moved_).push_back(&c);
}

void PhysicsWorld::dropQueued(Collider& c) {
  if (!c.queued_) return;
  c.queued_ = false;
  // Both lists are searched because the fields that chose one may have changed since it was
  // queued.
  for (std::vector<Collider*>* queue : {&moved_, &movedQueryOnly_})
    queue->erase(std::remove(queue->begin(), queue->end(), &c), queue->end());
}

void PhysicsWorld::syncQueued(std::vector<Collider*>& queue) {
  // Syncing moves no transform, so the queue holds still while it is read.
  for (Collider* c : queue) {
    c->queued_ = false;
    syncCollider(*c);
  }
  queue.clear();
}

// Scripts seldom change a collider's size, centre or trigger flag once it is in the world, so
// one look a frame is enough; moves, far more common, report themselves.
void PhysicsWorld::checkFields() {
  const int64_t frame = engine_.time().frameCount();
  // A field changed after this frame's look is noticed next frame, unless syncTransforms() or
  // markStale() resets the check.
  if (fieldsCheckedFrame_ == frame) return;
  fieldsCheckedFrame_ = frame;
  for (Collider* c : colliders_) {
    if (c->isTrigger != c->placedTrigger_) {
      // The trigger flag decides whether a collider may join a body, so it needs a new attachment,
      // which also rebuilds its shape; queueing it as well would add nothing.
      structureDirty_ = true;
      continue;
    }
    // A joined collider's centre is its place in the body's shape, which the body looks at.
    const bool moved = !c->joined_ && c->center != c->placedCenter_;
    if (!c->queued_ && (moved || !sameBits(c->shapeKey(), c->builtKey_))) queueMoved(*c);
  }
}

void PhysicsWorld::syncQueryOnly() {
  syncQueued(movedQueryOnly_);
  queriedFrame_ = engine_.time().frameCount();
}

void PhysicsWorld::syncStepped() {
  if (filtersDirty_) refilterAll();
  // Runs before the structure test because it can set that flag itself.
  checkFields();
  if (structureDirty_) {
    // After a change of structure, every collider that takes part in steps is looked at, queued or
    // not. Bodies follow last, since these calls may mark their shapes dirty.
    resolveAttachments();
    for (Collider* c : colliders_)
      if (!c->queryOnly || !c->isTrigger) syncCollider(*c);
  }
  syncQueued(moved_);
  for (Rigidbody* b : bodies_) syncBody(*b);
  syncedFrame_ = engine_.time().frameCount();
}

void PhysicsWorld::syncForQuery(QueryTriggerInteraction triggers) {
  syncIfStale();
  // Query-only triggers are left waiting until a query that can see them comes along, so other
  // queries do not pay for their moves.
  if (seesTriggers(triggers) && queriedFrame_ != engine_.time().frameCount()) syncQueryOnly();
}

void PhysicsWorld::syncIfStale() {
  if (structureDirty_ || filtersDirty_ || syncedFrame_ != engine_.time().frameCount()) syncStepped();
}

void PhysicsWorld::physicsStep(float dt) {
  syncStepped();
  // Zero substeps tells Bullet to take one step of exactly dt instead of splitting or
  // interpolating time.
  world_->stepSimulation(dt, 0, dt);
  // Transforms are written before the hooks run, so hooks see where the step left things. Contacts
  // are all collected before the first hook is called, as hooks may change the world.
  for (Rigidbody* b : bodies_) writeBack(*b);
  contacts_->collect(*dispatcher_);
  contacts_->deliver();
  // Hooks and later code of this frame may move things: the next query looks again.
  syncedFrame_ = -1;
  queriedFrame_ = -1;
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  auto* link = static_cast<const PhysicsLink*>(object->getUserPointer());
  if (!link) return nullptr;
  // Set only for a collider with its own object. Otherwise the object is a body, and the child
  // index picks the collider within its shape.
  if (link->collider) return link->collider;
  return link->body ? link->body->colliderAt(childIndex) : nullptr;
}

}  // namespace ws
