#pragma once
// Keeps the pairs of colliders that touch from one physics step to the next, and turns the
// differences into hook calls: enter for a new pair, stay while it lasts (not for triggers),
// exit when it is gone, including when one side left the world. Its pairs, points and the
// collision handed to the hooks live in memory it keeps, so a steady run of contacts
// allocates nothing.
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/scene/Ref.h"

class btCollisionDispatcher;

namespace ws {

class Collider;
class Component;
class GameObject;
class PhysicsWorld;
class Rigidbody;

class ContactTracker {
 public:
  // Closer than this counts as touching (Bullet keeps points a little apart too).
  static constexpr float kTouchDistance = 0.01f;

  explicit ContactTracker(const PhysicsWorld& world) : world_(world) {}

  // Reads what touches after a step and works out what began, stayed and ended.
  void collect(btCollisionDispatcher& dispatcher);
  // Calls the hooks for what collect() found.
  void deliver();

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Key {
    uint64_t a, b;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
  };
  // One side of a pair: its collider, its body and the objects that hear about it.
  struct Side {
    Ref<Collider> collider;
    Ref<Rigidbody> body;
    Ref<GameObject> object;
    Ref<GameObject> bodyObject;  // set when the body sits on another object
    Vec3 velocity{0};
  };
  struct Pair {
    Side a, b;  // a has the lower id
    bool trigger = false;
  };
  struct Point {
    Vec3 point, normal;  // normal from b towards a
    float separation;
  };
  struct Event {
    Phase phase;
    Pair pair;
    std::pmr::vector<Point> points;
  };

  Side sideOf(Collider& c) const;
  void deliverTo(const Side& self, const Side& other, const Event& e, bool selfIsA);
  void call(GameObject* go, Phase phase, bool trigger, Collider& other, const Collision* collision);

  // Moves the endings to the front, keeping the order within each kind.
  void endingsFirst();

  const PhysicsWorld& world_;
  std::pmr::unsynchronized_pool_resource pool_;  // the nodes of the maps and the points
  std::pmr::unordered_map<Key, Pair, KeyHash> touching_{&pool_};  // after the previous step
  std::pmr::unordered_map<Key, size_t, KeyHash> found_{&pool_};   // this step, into events_
  std::vector<Event> events_;
  std::vector<Event> sorted_;  // events_ reordered by endingsFirst()
  Collision collision_;        // what the hook being called is told
  std::vector<std::shared_ptr<Component>> receivers_;
};

}  // namespace ws
