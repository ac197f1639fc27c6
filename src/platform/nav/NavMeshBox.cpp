#include "platform/nav/NavMeshBox.h"

#include "platform/scene/Transform.h"

namespace ws {

void NavMeshBox::collectTriangles(std::vector<Vec3>& verts, std::vector<int>& indices, bool& walkableOut) {
  const Mat4 toWorld = transform().localToWorld();
  const Vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
  const int base = static_cast<int>(verts.size());
  // Corner k: bit 0 picks x, bit 1 y, bit 2 z.
  for (int k = 0; k < 8; ++k) {
    const Vec3 local(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
    verts.push_back(Vec3(toWorld * Vec4(local, 1)));
  }
  // Two triangles a face, each turned outwards: top, bottom, -z, +z, -x, +x.
  static const int faces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 2, 3}, {0, 3, 1},
                                   {4, 5, 7}, {4, 7, 6}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
  for (const auto& f : faces) indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
  walkableOut = walkable;
}

}  // namespace ws
