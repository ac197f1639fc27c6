#pragma once
// What a contact hook is told. Collision describes the other side: its collider, object and
// body, where the two touch and how fast the other moves relative to this one. The pointers are
// valid during the hook call only; keep a Ref to hold on to them.
#include <vector>

#include "platform/core/Math.h"

namespace ws {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0};
  Vec3 normal{0};       // points from the other collider towards this one
  float separation = 0; // negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the body the other collider moves with, if any
  std::vector<ContactPoint> contacts;  // empty when the contact has ended
  // The other body's velocity minus this one's, as they were before the step that found the
  // contact (static colliders count as still).
  Vec3 relativeVelocity{0};
};

}  // namespace ws
