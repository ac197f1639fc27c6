/*
 * Passes on the triangles of the Terrain beside it and the walkable flag when asked; without a
 * Terrain it logs a warning and leaves the outputs untouched.
 */
#include "hunt/TerrainNavSource.h"

#include "platform/core/Log.h"
#include "platform/render/Terrain.h"
#include "platform/scene/GameObject.h"

namespace ws {

void TerrainNavSource::collectTriangles(std::vector<Vec3>& verts, std::vector<int>& indices, bool& walkableOut) {
  Terrain* terrain = getComponent<Terrain>();
  if (!terrain) {
    logWarning("TerrainNavSource on {}: no Terrain on the same object, nothing to bake", gameObject().name());
    return;
  }
  terrain->collectTriangles(verts, indices);
  walkableOut = walkable;
}

}  // namespace ws
