#pragma once
// Sine by table, for the oscillators of the long ambient loops (std::sin dominates their cost).
#include <array>
#include <cmath>

namespace ws::sounds {

class SineTable {
 public:
  // sin(2π · cycles), for any cycles.
  static float at(float cycles) {
    static const SineTable table;
    float whole = static_cast<float>(static_cast<long>(cycles));
    float frac = cycles - whole;
    if (frac < 0) frac += 1;
    float x = frac * kSize;
    int i = static_cast<int>(x);
    float f = x - static_cast<float>(i);
    return table.values_[i] + (table.values_[i + 1] - table.values_[i]) * f;
  }

 private:
  static constexpr int kSize = 4096;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) values_[i] = static_cast<float>(std::sin(6.283185307179586 * i / kSize));
  }
  std::array<float, kSize + 1> values_{};
};

}  // namespace ws::sounds
