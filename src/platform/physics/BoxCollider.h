#pragma once
// A box of `size` around `center`, in the object's local space.
#include "platform/physics/Collider.h"

namespace ws {

class BoxCollider : public Collider {
 public:
  Vec3 size{1};

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) override;
  ShapeKey shapeKey() const override;
};

}  // namespace ws
