/*
 * Builds a candidate point from a base, a direction and a random distance, then asks the
 * NavigationSystem for the nearest mesh point. The order and number of random draws are part of
 * the behaviour, since changing either shifts what a seed replays.
 */
#include "hunt/NavSampling.h"

#include <optional>

#include "platform/nav/NavigationSystem.h"
#include "platform/scene/Engine.h"

namespace ws {

namespace {

std::optional<Vec3> sample(Vec3 point, float range) {
  return Engine::get().system<NavigationSystem>().samplePosition(point, range);
}

float randomDistance(float min, float max) { return Engine::get().random().range(min, max); }

float horizontalDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

Vec3 NavSampling::RandomHorizontalOffset() {
  Vec3 d = Engine::get().random().insideUnitSphere();
  d.y = 0;
  return d;
}

// The offset can be shorter than 1, so minDir is no minimum distance: an offset of length 0.5 with
// a drawn distance of 10 moves only 5 units.
Vec3 NavSampling::GetNearRandomPositionOnNavmesh(Vec3 position, float range, float minDir) {
  Vec3 d = RandomHorizontalOffset();
  float r = randomDistance(minDir, range);
  return sample(position + d * r, range).value_or(position);
}

Vec3 NavSampling::GetNearRandomPositionOnNavmesh(Vec3 position, float range, Vec3 direction, float mindir) {
  float r = randomDistance(mindir, range);
  return sample(position + direction * r, range).value_or(position);
}

Vec3 NavSampling::GetNearRandomPositionOnNavmesh_LimitRadius(Vec3 position, float range, Vec3 initialPosition,
                                                       float InstialDir, float minDir) {
  Vec3 d = RandomHorizontalOffset();
  float r = randomDistance(minDir, range);
  Vec3 q = position + d * r;
  // The redraw needs no second test: it lies within `range` of initialPosition before snapping.
  if (horizontalDistance(q, initialPosition) > InstialDir) {
    d = RandomHorizontalOffset();
    r = randomDistance(minDir, range);
    q = initialPosition + d * r;
  }
  return sample(q, range).value_or(q);
}

}  // namespace ws
