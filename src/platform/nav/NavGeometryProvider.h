#pragma once
// Implemented by components that hold static geometry (terrain, meshes, the simple shapes of
// this module) so a NavMeshSource on the same object can hand their triangles to the bake.
#include <vector>

#include "platform/core/Math.h"

namespace ws {

class NavGeometryProvider {
 public:
  virtual ~NavGeometryProvider() = default;
  // Appends world-space triangles. An upward face has cross(b - a, c - a) pointing up.
  // `walkable` comes in true; set it false when the triangles only block (rocks, trunks).
  virtual void collectTriangles(std::vector<Vec3>& verts, std::vector<int>& indices, bool& walkable) = 0;
};

}  // namespace ws
