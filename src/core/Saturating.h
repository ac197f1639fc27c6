#pragma once
// Counter arithmetic that stops at the ends of the range instead of wrapping around.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace ws {

class Saturating {
 public:
  static int32_t add(int32_t value, int64_t amount, int32_t lowest = std::numeric_limits<int32_t>::min()) {
    const int64_t sum = static_cast<int64_t>(value) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, lowest, std::numeric_limits<int32_t>::max()));
  }
};

}  // namespace ws
