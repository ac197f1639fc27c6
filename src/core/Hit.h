#pragma once
// One shot's blow as it reaches what it struck. The shot carries it from the weapon that fired
// it, so nothing at impact has to ask anyone what hit it.
#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace ws {

class Transform;

struct Hit {
  Transform* from = nullptr;  // the weapon rig that fired, or the shot itself without one
  float damage = 0;           // the weapon's table damage
  int32_t damageLevel = 0;    // the damage upgrade of whoever fired
  std::string zone;           // the hit zone struck; empty for a hit without one
  Vec3 point{0};              // where it struck
  Vec3 direction{0, 0, 1};    // the way the shot flew
};

}  // namespace ws
