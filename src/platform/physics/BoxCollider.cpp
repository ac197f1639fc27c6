#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"

namespace ws {

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) {
  Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(1e-4f));
  auto box = std::make_unique<btBoxShape>(bt::vec(half));
  // Bullet rounds corners by the margin; small boxes need a smaller one to keep their shape.
  float smallest = std::min({half.x, half.y, half.z});
  box->setMargin(std::min(0.04f, 0.2f * smallest));
  return box;
}

ShapeKey BoxCollider::shapeKey() const { return {size.x, size.y, size.z}; }

}  // namespace ws
