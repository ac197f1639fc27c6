// Baking the navigation mesh of a 256 x 256 unit hunting ground: rolling terrain alone, and
// with 200 rocks carved out of it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshData.h"

namespace {

using namespace ws;

// Makes a grid of rolling terrain with a chosen number of box rocks standing in it, then times
// turning those triangles into a navigation mesh. The geometry is built before the timed loop, so
// only the bake, and the release of its result, is measured.
constexpr int kSize = 256;

NavGeometry ground(int rocks) {
  auto height = [](float x, float z) {
    return 4 * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 1.5f * std::sin(x * 0.13f + z * 0.07f);
  };
  std::vector<Vec3> verts;
  std::vector<int> indices;
  for (int j = 0; j <= kSize; ++j)
    for (int i = 0; i <= kSize; ++i) verts.emplace_back(i, height(i, j), j);
  for (int j = 0; j < kSize; ++j)
    for (int i = 0; i < kSize; ++i) {
      // Vertices lie row by row, 257 to a row, so b is a's neighbour one row further in z: i = 2,
      // j = 1 gives a = 259, b = 516. The order a, b, b + 1 makes the triangles face up.
      const int a = j * (kSize + 1) + i, b = a + kSize + 1;
      indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  NavGeometry g;
  g.add(verts, indices, true);
  for (int r = 0; r < rocks; ++r) {
    // The remainders scatter rocks the same way on every run, between 10 and 245: rock 7 stands at
    // x = 33, z = 175.
    const float x = 10 + (r * 37) % 236, z = 10 + (r * 91) % 236, y = height(x, z);
    std::vector<Vec3> box;
    // Bits 0, 1 and 2 of k choose the low or high side in x, y and z; the index list below relies
    // on this numbering.
    for (int k = 0; k < 8; ++k)
      box.emplace_back(x + (k & 1 ? 1.5f : -1.5f), y + (k & 2 ? 3.0f : -0.5f), z + (k & 4 ? 1.5f : -1.5f));
    g.add(box, {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5},
          false);
  }
  return g;
}

void BM_BakeGround256(benchmark::State& state) {
  const NavGeometry g = ground(static_cast<int>(state.range(0)));
  int polygons = 0;
  for (auto _ : state) polygons = NavMeshData::bake(g, {})->polygonCount();
  state.counters["polygons"] = polygons;
  state.counters["triangles"] = g.triangleCount();
}
BENCHMARK(BM_BakeGround256)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
