#pragma once
// Decides which pairs of Bullet objects are looked at for contacts: their layers must collide,
// they must not be parts of one body, and a pair without a trigger needs a dynamic body while a
// pair with a trigger needs a body of any kind.
#include <btBulletCollisionCommon.h>

namespace ws {

class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace ws
