#pragma once
// Bakes one tile of a navigation mesh with Recast: rasterise the triangles that touch the tile,
// filter what an agent cannot stand on, shrink by the agent radius, and build the polygons
// with their height detail. Tiles are independent, so several can be built at once.
#include <vector>

#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavGeometry.h"

namespace ws {

class NavTileBuilder {
 public:
  NavTileBuilder(const NavGeometry& geometry, const NavBakeSettings& settings);

  int tilesX() const { return tilesX_; }
  int tilesZ() const { return tilesZ_; }
  float tileWidth() const;
  Vec3 origin() const { return origin_; }

  // Detour tile data for tile (x, z), empty when nothing walkable lies in it.
  // Throws std::runtime_error when a stage of the build fails.
  std::vector<unsigned char> build(int x, int z) const;

 private:
  std::vector<int> trianglesTouching(float minX, float minZ, float maxX, float maxZ) const;

  const NavGeometry& geometry_;
  NavBakeSettings settings_;
  Vec3 origin_, top_;
  int tilesX_ = 0, tilesZ_ = 0;
  std::vector<float> triBounds_;  // min x, min z, max x, max z per triangle
};

}  // namespace ws
