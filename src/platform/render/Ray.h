#pragma once
// A half-line in world space, as cameras hand them out for aiming and picking.
#include "platform/core/Math.h"

namespace ws {

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace ws
