/*
 * Turns raw 64-bit engine output into ranges and points, each draw advancing the one stream.
 */
#include "platform/core/Random.h"

namespace ws {

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widened before subtracting, since the span from INT_MIN to INT_MAX overflows an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(engine_() % span));
}

float Random::range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 random bits give every float step in [0, 1], both ends included.
  double unit = static_cast<double>(engine_() >> 40) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(min + (max - min) * unit);
}

// Redraws until a point of the cube falls inside the sphere, which keeps the density even. The
// number of draws therefore varies per call.
Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace ws
