#pragma once
// One hit of a ray or shape cast. The pointers are valid until the next frame; keep a Ref to
// hold on to what was hit.
#include "platform/core/Math.h"

namespace ws {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object
  Rigidbody* rigidbody = nullptr;    // the body the collider moves with, if any
  Vec3 point{0};                     // world point of impact
  Vec3 normal{0};                    // surface normal there, facing the caster
  float distance = 0;                // from the cast's origin along its direction
};

}  // namespace ws
