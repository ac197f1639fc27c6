/*
 * Builds a Bullet sphere from the radius and scale, with the radius as its shape key.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"

namespace ws {

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) {
  // Radius 0.5 at scale (1, -3, 2) gives 1.5.
  Vec3 s = glm::abs(scale);
  float r = std::abs(radius) * std::max({s.x, s.y, s.z});
  return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
}

ShapeKey SphereCollider::shapeKey() const { return {radius}; }

}  // namespace ws
