/*
 * Turns a flat, centred rectangle into two world-space triangles and appends them to the caller's
 * lists.
 */
#include "platform/nav/NavMeshPlane.h"

#include "platform/scene/Transform.h"

namespace ws {

void NavMeshPlane::collectTriangles(std::vector<Vec3>& verts, std::vector<int>& indices, bool& walkableOut) {
  const Mat4 toWorld = transform().localToWorld();
  const float hx = size.x * 0.5f, hz = size.y * 0.5f;
  const int base = static_cast<int>(verts.size());
  for (Vec3 corner : {Vec3(-hx, 0, -hz), Vec3(-hx, 0, hz), Vec3(hx, 0, hz), Vec3(hx, 0, -hz)})
    verts.push_back(Vec3(toWorld * Vec4(center + corner, 1)));
  // Offset by `base` because the lists may already hold vertices. This winding makes the normals
  // point up in local space, which Recast needs to take them as ground.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  walkableOut = walkable;
}

}  // namespace ws
