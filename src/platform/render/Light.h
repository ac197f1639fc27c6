#pragma once
// The sun ("Light" in content): a directional light shining along its object's forward axis,
// so turning the object sweeps the shading across the ground.
//   {"type": "Light", "color": [1, 0.95, 0.85, 1], "intensity": 1}
#include "platform/scene/Component.h"
#include "platform/core/Math.h"

namespace ws {

class Light : public Component {
 public:
  Vec4 color{1, 0.96f, 0.88f, 1};
  float intensity = 1;

  // The direction the light travels (world space).
  Vec3 direction() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace ws
