/*
 * Turns the contact points Bullet holds after a step into enter, stay and exit events, one per
 * pair of colliders, and passes them to the components on both sides. Collecting compares the
 * pairs found now with those remembered from the previous collection, then remembers the new set.
 * Delivery runs afterwards over the finished list, because hooks may destroy what the events refer
 * to; each side is therefore held by Ref and tested again before use.
 */
#include "platform/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace ws {

ContactTracker::Side ContactTracker::sideOf(Collider& c) const {
  Side s;
  s.collider = Ref<Collider>(&c);
  s.object = Ref<GameObject>(&c.gameObject());
  if (Rigidbody* body = c.body_) {
    s.body = Ref<Rigidbody>(body);
    s.velocity = body->velocityBeforeStep_;
    // Set only when the body sits on another object, so that a collider beside its own body is not
    // told twice.
    if (&body->gameObject() != &c.gameObject()) s.bodyObject = Ref<GameObject>(&body->gameObject());
  }
  return s;
}

void ContactTracker::collect(btCollisionDispatcher& dispatcher) {
  events_.clear();
  found_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* c0 = world_.colliderOf(manifold->getBody0(), pt.m_index0);
      Collider* c1 = world_.colliderOf(manifold->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Bullet may report a pair in either order; sorting by id gives one key for both, so ids 7
      // and 3 always make {3, 7}.
      const bool swapped = c0->id_ > c1->id_;
      Collider* a = swapped ? c1 : c0;
      Collider* b = swapped ? c0 : c1;
      // The stored index is that of the event about to be appended, so further points of the same
      // pair, even from another manifold, join that event.
      auto [it, isNew] = found_.try_emplace(Key{a->id_, b->id_}, events_.size());
      if (isNew) {
        Event e{Phase::Enter, Pair{sideOf(*a), sideOf(*b), a->placedTrigger_ || b->placedTrigger_},
                contact_memory::Vector<Point>(&pool_)};
        events_.push_back(std::move(e));
      }
      // Bullet's normal points from body 1 towards body 0.
      Vec3 normal = bt::vec(pt.m_normalWorldOnB);
      // After the swap a is body 1, so the flip keeps the stored normal pointing towards a.
      if (swapped) normal = -normal;
      Vec3 mid = (bt::vec(pt.getPositionWorldOnA()) + bt::vec(pt.getPositionWorldOnB())) * 0.5f;
      events_[it->second].points.push_back({mid, normal, pt.getDistance()});
    }
  }
  // Exits are appended behind the found events, so the indices in found_ stay valid throughout
  // this loop.
  for (auto& [key, idx] : found_) {
    auto before = touching_.find(key);
    if (before == touching_.end()) continue;
    if (before->second.trigger == events_[idx].pair.trigger)
      events_[idx].phase = Phase::Stay;
    else  // a collider became a trigger or stopped being one: the old kind of contact ends
      events_.push_back(Event{Phase::Exit, before->second, {}});
  }
  for (auto& [key, pair] : touching_)
    if (!found_.count(key)) events_.push_back(Event{Phase::Exit, pair, {}});
  // Must happen before the events are reordered, since the indices in found_ would then point at
  // the wrong ones.
  touching_.clear();
  for (auto& [key, idx] : found_) touching_.emplace(key, events_[idx].pair);
  // Endings first, so a pair that changed kind ends before it begins again.
  endingsFirst();
}

// As std::stable_partition would, into a list kept from step to step instead of a buffer of its own.
void ContactTracker::endingsFirst() {
  sorted_.clear();
  for (Event& e : events_)
    if (e.phase == Phase::Exit) sorted_.push_back(std::move(e));
  for (Event& e : events_)
    if (e.phase != Phase::Exit) sorted_.push_back(std::move(e));
  events_.swap(sorted_);
  sorted_.clear();
}

void ContactTracker::deliver() {
  // Hooks may add or remove colliders, but never step the world, so events_ stays put.
  for (const Event& e : events_) {
    if (e.pair.trigger && e.phase == Phase::Stay) continue;
    if (!e.pair.a.collider || !e.pair.b.collider) continue;  // one side is gone for good
    deliverTo(e.pair.a, e.pair.b, e, true);
    // The first side's hooks may have destroyed either collider.
    if (!e.pair.a.collider || !e.pair.b.collider) continue;
    deliverTo(e.pair.b, e.pair.a, e, false);
  }
}

void ContactTracker::deliverTo(const Side& self, const Side& other, const Event& e, bool selfIsA) {
  Collider* otherCollider = other.collider.get();
  Collider* selfCollider = self.collider.get();
  if (!otherCollider || !selfCollider) return;
  // One Collision is reused for all deliveries to keep its contact storage, so each field is reset
  // first; for a trigger pair they stay empty.
  Collision& collision = collision_;
  collision.collider = nullptr;
  collision.gameObject = nullptr;
  collision.rigidbody = nullptr;
  collision.relativeVelocity = Vec3(0);
  collision.contacts.clear();
  if (!e.pair.trigger) {
    collision.collider = otherCollider;
    collision.gameObject = &otherCollider->gameObject();
    collision.rigidbody = other.body.get();
    collision.relativeVelocity = other.velocity - self.velocity;
    collision.contacts.reserve(e.points.size());
    for (const Point& p : e.points)
      collision.contacts.push_back({p.point, selfIsA ? p.normal : -p.normal, p.separation, selfCollider, otherCollider});
  }
  call(self.object.get(), e.phase, e.pair.trigger, *otherCollider, &collision);
  if (self.bodyObject && other.collider) call(self.bodyObject.get(), e.phase, e.pair.trigger, *otherCollider, &collision);
}

void ContactTracker::call(GameObject* go, Phase phase, bool trigger, Collider& other, const Collision* collision) {
  if (!go || go->isDestroyPending() || !go->activeInHierarchy()) return;
  Ref<Collider> keepOther(&other);
  // Iterates over a copy, as a hook may add or remove components on this object while the loop
  // runs.
  receivers_.assign(go->components().begin(), go->components().end());
  for (auto& c : receivers_) {
    if (c->isDestroyPending() || !keepOther) continue;
    // A hook that throws is logged and the remaining components still get their call.
    try {
      if (trigger) {
        if (phase == Phase::Enter) c->onTriggerEnter(other);
        if (phase == Phase::Exit) c->onTriggerExit(other);
      } else {
        if (phase == Phase::Enter) c->onCollisionEnter(*collision);
        if (phase == Phase::Stay) c->onCollisionStay(*collision);
        if (phase == Phase::Exit) c->onCollisionExit(*collision);
      }
    } catch (const std::exception& ex) {
      logError("contact hook of a component on {} failed: {}", go->name(), ex.what());
    }
  }
  receivers_.clear();
}

}  // namespace ws
