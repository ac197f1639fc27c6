#pragma once
// A small generated hunting ground for the navigation tests: a square of ground with a few
// round hills, gentle enough to walk everywhere.
#include <cmath>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavGeometry.h"

namespace ws::test {

struct HillTerrain {
  float size = 40;  // the ground spans [0, size] on x and z
  int cells = 40;
  struct Hill {
    float x, z, height, radius;
  };
  std::vector<Hill> hills{{12, 12, 2.5f, 6}, {28, 20, 3, 7}, {16, 30, 2, 5}};

  float height(float x, float z) const {
    float h = 0;
    for (const Hill& hill : hills) {
      float dx = x - hill.x, dz = z - hill.z;
      h += hill.height * std::exp(-(dx * dx + dz * dz) / (hill.radius * hill.radius));
    }
    return h;
  }

  // Shared-vertex triangles, each facing up.
  void triangles(std::vector<Vec3>& verts, std::vector<int>& indices) const {
    const float step = size / cells;
    const int base = static_cast<int>(verts.size());
    for (int j = 0; j <= cells; ++j)
      for (int i = 0; i <= cells; ++i) verts.emplace_back(i * step, height(i * step, j * step), j * step);
    auto at = [&](int i, int j) { return base + j * (cells + 1) + i; };
    for (int j = 0; j < cells; ++j)
      for (int i = 0; i < cells; ++i) {
        indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
        indices.insert(indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
      }
  }

  NavGeometry geometry() const {
    std::vector<Vec3> v;
    std::vector<int> idx;
    triangles(v, idx);
    NavGeometry g;
    g.add(v, idx, true);
    return g;
  }
};

// An axis-aligned box as twelve outward-facing triangles.
inline void boxTriangles(Vec3 min, Vec3 max, std::vector<Vec3>& verts, std::vector<int>& indices) {
  const int b = static_cast<int>(verts.size());
  for (int k = 0; k < 8; ++k)
    verts.emplace_back(k & 1 ? max.x : min.x, k & 2 ? max.y : min.y, k & 4 ? max.z : min.z);
  const int faces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 2, 3}, {0, 3, 1},
                            {4, 5, 7}, {4, 7, 6}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
  for (auto& f : faces) indices.insert(indices.end(), {b + f[0], b + f[1], b + f[2]});
}

}  // namespace ws::test
