/*
 * Binds the names used in content files to the collider and rigidbody types and to their public
 * data members. The four colliders go through one template that adds the shared fields first,
 * while Rigidbody is registered directly.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"

namespace ws {

namespace {
// T must derive from Collider, because the shared fields are named through pointers to Collider's
// members. The builder is handed back so that the caller can chain the fields of its own shape, as
// BoxCollider does with "size".
template <class T>
ComponentTypeBuilder<T> addCollider(ComponentRegistry& registry, const std::string& name) {
  auto type = registry.add<T>(name);
  type.field("isTrigger", &Collider::isTrigger).field("queryOnly", &Collider::queryOnly).field("center", &Collider::center);
  return type;
}
}  // namespace

void registerPhysicsComponents(ComponentRegistry& registry) {
  addCollider<BoxCollider>(registry, "BoxCollider").field("size", &BoxCollider::size);
  addCollider<SphereCollider>(registry, "SphereCollider").field("radius", &SphereCollider::radius);
  addCollider<CapsuleCollider>(registry, "CapsuleCollider")
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
  addCollider<MeshCollider>(registry, "MeshCollider")
      .field("vertices", &MeshCollider::vertices)
      .field("indices", &MeshCollider::indices);
  registry.add<Rigidbody>("Rigidbody")
      .field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("freezeRotation", &Rigidbody::freezeRotation);
}

}  // namespace ws
