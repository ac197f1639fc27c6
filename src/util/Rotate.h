#pragma once
// A constant spin about the vertical axis at 100 degrees per second of game time (coins, props).
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ws {

class Rotate : public Component {
 public:
  Vec3 angle{0};
  void start() override;
  void update() override;
};

}  // namespace ws
