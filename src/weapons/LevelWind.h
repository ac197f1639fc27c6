#pragma once
// The wind of a hunt: its direction and speed (0 to 8 m/s) follow from the level number and the
// run's seed alone, so a level always blows the same way for a seed and nothing is drawn from
// the random stream. A Classic hunt has no wind.
#include <cstdint>

#include "platform/core/Math.h"

namespace ws {

class Engine;

class LevelWind {
 public:
  static constexpr float kMaxSpeed = 8;

  // The air's motion over the ground (m/s, level).
  static Vec3 For(int level, uint64_t seed);
  // The wind of the hunt under way: the level's in a Realistic hunt, none in Classic.
  static Vec3 Current(Engine& engine);
  // The compass heading the wind blows towards, in degrees (0 is +Z, 90 is +X).
  static float Heading(Vec3 wind);
};

}  // namespace ws
