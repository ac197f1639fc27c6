#pragma once
// What a shot can hurt: the animals. A bullet looks for it on the object it struck or above it
// and deals its damage through it, without knowing what kind of creature it struck.
#include <string>

#include "platform/scene/Component.h"

namespace ws {

class Transform;

class Damageable : public Component {
 public:
  // A hit of `damage` points dealt from `from` (the weapon rig or the projectile), striking the
  // hit zone named `zone`; an empty zone is a hit without one.
  virtual void Damage(Transform& from, float damage, const std::string& zone) = 0;
};

}  // namespace ws
