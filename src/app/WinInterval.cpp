#include "app/WinInterval.h"

#include <algorithm>
#include <cmath>

namespace ws {

WinInterval WinInterval::of(double wins, double hunts) {
  if (hunts <= 0) return {};
  constexpr double z = 1.959963984540054;  // 95 % of a normal distribution lies within z of its mean
  const double p = wins / hunts;
  const double z2n = z * z / hunts;
  const double centre = (p + z2n / 2) / (1 + z2n);
  const double half = z / (1 + z2n) * std::sqrt(p * (1 - p) / hunts + z2n / (4 * hunts));
  return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace ws
