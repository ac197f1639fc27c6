#pragma once
// Gives the terrain on the same object a matching mesh collider, so shots strike the drawn
// ground and sinking bodies come to rest on it.
#include "platform/scene/Component.h"

namespace ws {

class TerrainCollider : public Component {
 public:
  void awake() override;
};

}  // namespace ws
