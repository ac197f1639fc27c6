/*
 * Hashes level and seed into a wind: one hash gives the speed and a second, taken from the first,
 * the heading. Equal inputs give equal wind, and nothing is stored.
 */
#include "weapons/LevelWind.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/HuntMode.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"

namespace ws {

namespace {
uint64_t mix(uint64_t x) { return Random::mix(x); }
// The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
float unit(uint64_t x) { return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24); }
}  // namespace

Vec3 LevelWind::For(int level, uint64_t seed) {
  const uint64_t a = mix(static_cast<uint64_t>(level) * 0x100000001B3ull ^ mix(seed));
  const uint64_t b = mix(a);
  const float speed = kMaxSpeed * unit(a);
  const float heading = glm::radians(360.0f * unit(b));
  return Vec3(std::sin(heading), 0, std::cos(heading)) * speed;
}

Vec3 LevelWind::Current(Engine& engine) {
  if (!HuntMode::IsRealistic(engine)) return Vec3(0);
  GameManager* gm = engine.findObjectOfType<GameManager>();
  return For(gm ? gm->level : 1, engine.random().seedValue());
}

float LevelWind::Heading(Vec3 wind) {
  float h = glm::degrees(std::atan2(wind.x, wind.z));
  // atan2 gives -180 to 180, so a wind towards -X turns from -90 into 270.
  return h < 0 ? h + 360 : h;
}

}  // namespace ws
