#pragma once
// A ball of `radius` around `center`; the largest axis of the object's scale scales it.
#include "platform/physics/Collider.h"

namespace ws {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) override;
  ShapeKey shapeKey() const override;
};

}  // namespace ws
