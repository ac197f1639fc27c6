#pragma once
// Best star result on one won level.
#include <cstdint>

namespace ws {

struct LevelStar {
  int32_t Level = 0;
  int32_t Star = 0;  // 1 to 3
  LevelStar() = default;
  LevelStar(int32_t level, int32_t star) : Level(level), Star(star) {}
  bool operator==(const LevelStar&) const = default;
};

}  // namespace ws
