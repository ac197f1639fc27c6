#pragma once
// What a shot can hurt: the animals. A bullet looks for it on the object it struck or above it
// and deals its damage through it, without knowing what kind of creature it struck.
#include "core/Hit.h"
#include "platform/scene/Component.h"

namespace ws {

class Damageable : public Component {
 public:
  virtual void Damage(const Hit& hit) = 0;
};

}  // namespace ws
