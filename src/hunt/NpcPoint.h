#pragma once
// The centre of an animal area: animals are scattered within randomRange of it at spawn and
// wander within twice that of where they were placed.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ws {

class NpcPoint : public Component {
 public:
  float randomRange = 20;
  // Only for looking at the area while authoring it.
  std::vector<Vec3> movePath;
  bool IsShowforward = false;
};

}  // namespace ws
