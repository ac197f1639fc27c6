#pragma once
// One camera-facing square to draw: a particle at its current size and colour.
#include "platform/core/Math.h"

namespace ws {

struct Billboard {
  Vec3 position{0};  // world space
  float size = 1;
  float stretch = 1;  // height over width: long for streaks of rain
  Vec4 color{1};
};

}  // namespace ws
