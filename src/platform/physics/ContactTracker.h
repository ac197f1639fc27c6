#pragma once
// Keeps the pairs of colliders that touch from one physics step to the next, and turns the
// differences into hook calls: enter for a new pair, stay while it lasts (not for triggers),
// exit when it is gone, including when one side left the world. Its pairs, points and the
// collision handed to the hooks live in memory it keeps, so a steady run of contacts
// allocates nothing.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

#include "platform/physics/Collision.h"
#include "platform/scene/Ref.h"

class btCollisionDispatcher;

namespace ws {

// The pairs' and points' memory: one pool on the desktop. The browser's C++ library has no
// memory resources, so there the containers allocate as usual.
namespace contact_memory {
#if __has_include(<memory_resource>)
using Pool = std::pmr::unsynchronized_pool_resource;
template <class T>
using Vector = std::pmr::vector<T>;
template <class K, class V, class H>
using Map = std::pmr::unordered_map<K, V, H>;
#else
struct Pool {};
template <class T>
struct Vector : std::vector<T> {
  Vector() = default;
  explicit Vector(Pool*) {}
};
template <class K, class V, class H>
struct Map : std::unordered_map<K, V, H> {
  explicit Map(Pool*) {}
};
#endif
}  // namespace contact_memory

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
    contact_memory::Vector<Point> points;
  };

  Side sideOf(Collider& c) const;
  void deliverTo(const Side& self, const Side& other, const Event& e, bool selfIsA);
  void call(GameObject* go, Phase phase, bool trigger, Collider& other, const Collision* collision);

  // Moves the endings to the front, keeping the order within each kind.
  void endingsFirst();

  const PhysicsWorld& world_;
  contact_memory::Pool pool_;  // the nodes of the maps and the points
  contact_memory::Map<Key, Pair, KeyHash> touching_{&pool_};  // after the previous step
  contact_memory::Map<Key, size_t, KeyHash> found_{&pool_};   // this step, into events_
  std::vector<Event> events_;
  std::vector<Event> sorted_;  // events_ reordered by endingsFirst()
  Collision collision_;        // what the hook being called is told
  std::vector<std::shared_ptr<Component>> receivers_;
};

}  // namespace ws
