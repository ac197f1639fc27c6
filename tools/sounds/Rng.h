#pragma once
// A small, fast generator with a fixed algorithm, so every build makes the same sounds.
#include <cstdint>
#include <string_view>

namespace ws::sounds {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) { next(); }
  // Seeded from a sound's name, so each sound is the same whatever else is made.
  static Rng forName(std::string_view name, uint64_t salt = 0) {
    uint64_t h = 1469598103934665603ull ^ salt;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return Rng(h);
  }

  uint64_t next() {  // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  // White noise in [-1, 1).
  float noise() { return unit() * 2 - 1; }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state_;
};

}  // namespace ws::sounds
