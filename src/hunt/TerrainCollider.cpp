/*
 * On awake, copies the Terrain's triangles into a MeshCollider on the same object; without a
 * Terrain it only logs a warning.
 */
#include "hunt/TerrainCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Terrain.h"
#include "platform/scene/GameObject.h"

namespace ws {

void TerrainCollider::awake() {
  Terrain* terrain = getComponent<Terrain>();
  if (!terrain) {
    logWarning("TerrainCollider on {}: no Terrain on the same object", gameObject().name());
    return;
  }
  MeshCollider* collider = getComponent<MeshCollider>();
  // Reuses a collider already present, so the object does not end up with two.
  if (!collider) collider = gameObject().addComponent<MeshCollider>();
  std::vector<Vec3> points;
  std::vector<int> indices;
  terrain->collectTriangles(points, indices);
  collider->setTriangles(std::move(points), std::move(indices), true);
}

}  // namespace ws
