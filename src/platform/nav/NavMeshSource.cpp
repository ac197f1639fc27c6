/*
 * Gathers the triangles of the object's geometry providers into the bake input.
 */
#include "platform/nav/NavMeshSource.h"

#include <stdexcept>

#include "platform/nav/NavGeometryProvider.h"
#include "platform/scene/GameObject.h"

namespace ws {

void NavMeshSource::collect(NavGeometry& geometry) const {
  for (NavGeometryProvider* provider : gameObject().getComponents<NavGeometryProvider>()) {
    // Fresh lists for each provider, so its indices count from its own first vertex.
    std::vector<Vec3> verts;
    std::vector<int> indices;
    bool walkable = true;
    provider->collectTriangles(verts, indices, walkable);
    try {
      // Obstacle wins: a provider's walkable surface still becomes blocking geometry here.
      geometry.add(verts, indices, walkable && !obstacle);
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument("geometry of " + gameObject().name() + ": " + e.what());
    }
  }
}

}  // namespace ws
