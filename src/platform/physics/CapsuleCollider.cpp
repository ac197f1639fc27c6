/*
 * Builds the Bullet capsule for a given object scale and reports the same sizes in world units.
 * Both go through scaledRadius and scaledHeight, so the reported size matches the shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/scene/Transform.h"

namespace ws {

float CapsuleCollider::scaledRadius(Vec3 scale) const {
  Vec3 s = glm::abs(scale);
  float across = axis() == 0 ? std::max(s.y, s.z) : axis() == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  return std::max(std::abs(radius) * across, 1e-4f);
}

float CapsuleCollider::scaledHeight(Vec3 scale) const {
  return std::abs(height) * std::abs(scale[axis()]);
}

float CapsuleCollider::worldRadius() const { return scaledRadius(transform().lossyScale()); }
float CapsuleCollider::worldHeight() const {
  return std::max(scaledHeight(transform().lossyScale()), 2 * worldRadius());
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) {
  float r = scaledRadius(scale);
  // Bullet wants the length between the cap centres, so both caps come off the whole height:
  // radius 0.5 and height 2 leave 1. Height 0.6 would leave -0.4, held at 0 for a ball.
  float straight = std::max(scaledHeight(scale) - 2 * r, 0.0f);
  switch (axis()) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
    default: return std::make_unique<btCapsuleShape>(r, straight);
  }
}

ShapeKey CapsuleCollider::shapeKey() const { return {radius, height, static_cast<float>(direction)}; }

}  // namespace ws
