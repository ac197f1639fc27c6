#pragma once
// A path over the navigation mesh as its turning points.
#include <vector>

#include "platform/core/Math.h"

namespace ws {

struct NavPath {
  std::vector<Vec3> corners;  // the start, each turn, the end
  bool complete = false;      // false: the end is only the nearest reachable point to the target

  float length() const {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
  }
};

}  // namespace ws
