#pragma once
// Conversions between our glm types and Bullet's. Both use the same coordinates, so a point or
// rotation passes through unchanged.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace ws::bt {

inline btVector3 vec(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 vec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion quat(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat quat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform transform(Vec3 position, Quat rotation) {
  return btTransform(quat(rotation), vec(position));
}

}  // namespace ws::bt
