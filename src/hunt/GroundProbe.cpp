/*
 * Scans the terrains for the highest surface under a point; the point's own height plays no part.
 */
#include "hunt/GroundProbe.h"

#include "platform/render/Terrain.h"
#include "platform/scene/Engine.h"

namespace ws {

std::optional<float> GroundProbe::heightAt(Engine& engine, Vec3 point) {
  std::optional<float> best;
  for (Terrain* terrain : engine.findObjectsOfType<Terrain>()) {
    Vec3 origin = terrain->transform().position();
    Vec2 size = terrain->params().size;
    // The origin is the corner with the lowest x and z, and size.y runs along z.
    if (point.x < origin.x || point.z < origin.z || point.x > origin.x + size.x || point.z > origin.z + size.y)
      continue;
    float h = terrain->heightAt(point.x, point.z);
    if (!best || h > *best) best = h;
  }
  return best;
}

}  // namespace ws
