#pragma once
// The engine-wide random source. Every draw of the game goes through it, so a seed replays a hunt.
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace ws {

class Random {
 public:
  // splitmix64: a well-mixed number from any input, for seeds derived from other numbers.
  static uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  }

  explicit Random(uint64_t seed = 1) : engine_(seed), seed_(seed) {}
  void seed(uint64_t s) {
    engine_.seed(s);
    seed_ = s;
  }
  // The seed last given (things derived from the seed alone draw nothing from the stream).
  uint64_t seedValue() const { return seed_; }

  // Uniform over [min, max); returns min when the range is empty.
  int range(int min, int max);
  // Uniform over [min, max].
  float range(float min, float max);
  float value() { return range(0.0f, 1.0f); }
  Vec3 insideUnitSphere();
  Vec2 insideUnitCircle();

 private:
  std::mt19937_64 engine_;
  uint64_t seed_;
};

}  // namespace ws
