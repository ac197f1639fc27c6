#pragma once
// Hands the terrain on the same object to the navigation bake (with a NavMeshSource beside
// it), so the ground the animals walk is the ground that is drawn.
#include "platform/nav/NavGeometryProvider.h"
#include "platform/scene/Component.h"

namespace ws {

class TerrainNavSource : public Component, public NavGeometryProvider {
 public:
  bool walkable = true;

  void collectTriangles(std::vector<Vec3>& verts, std::vector<int>& indices, bool& walkableOut) override;
};

}  // namespace ws
