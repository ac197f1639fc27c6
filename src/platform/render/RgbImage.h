#pragma once
// A captured picture: 24-bit RGB, rows from the top.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace ws {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  bool empty() const { return rgb.empty(); }
  // Colour at column x, row y (from the top), each channel in [0, 1].
  Vec3 at(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return Vec3(p[0], p[1], p[2]) / 255.0f;
  }
};

}  // namespace ws
