#pragma once
// A capsule around `center`: `height` is its whole length from cap to cap along the axis
// `direction` (0 = X, 1 = Y, 2 = Z); the scale along that axis scales the height and the larger
// of the other two scales the radius. A height below twice the radius makes it a ball.
#include "platform/physics/Collider.h"

namespace ws {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  // The radius and whole height in world units, with the object's scale applied.
  float worldRadius() const;
  float worldHeight() const;

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) override;
  ShapeKey shapeKey() const override;

 private:
  int axis() const { return direction < 0 || direction > 2 ? 1 : direction; }
  float scaledRadius(Vec3 scale) const;
  float scaledHeight(Vec3 scale) const;
};

}  // namespace ws
