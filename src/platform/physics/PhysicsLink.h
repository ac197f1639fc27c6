#pragma once
// What a Bullet collision object stands for; kept as its user pointer so contacts, queries and
// the pair filter can find the collider or body behind it.
namespace ws {

class Collider;
class Rigidbody;

struct PhysicsLink {
  Collider* collider = nullptr;  // a collider with an object of its own
  Rigidbody* body = nullptr;     // the body it is (collider null) or moves with
  bool trigger = false;
  bool dynamic = false;  // a body moved by the simulation (not kinematic)
};

}  // namespace ws
