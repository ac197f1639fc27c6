#pragma once
// The static triangles a navigation mesh is baked from, in world space. Walkable triangles are
// ground where the slope allows it; the others (rocks, trunks, walls) only block and carve
// the mesh around them. A triangle faces up when cross(b - a, c - a) points up.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavBakeSettings.h"

namespace ws {

class NavGeometry {
 public:
  // Appends triangles; throws std::invalid_argument when an index is out of range, the index
  // count is not a multiple of three or a vertex is not finite.
  void add(const std::vector<Vec3>& verts, const std::vector<int>& indices, bool walkable);

  const std::vector<float>& vertices() const { return verts_; }  // x, y, z per vertex
  const std::vector<int>& triangles() const { return tris_; }    // three indices per triangle
  const std::vector<unsigned char>& walkable() const { return walkable_; }  // one per triangle
  int vertexCount() const { return static_cast<int>(verts_.size() / 3); }
  int triangleCount() const { return static_cast<int>(walkable_.size()); }
  bool empty() const { return walkable_.empty(); }
  Vec3 boundsMin() const { return min_; }
  Vec3 boundsMax() const { return max_; }

  // Stable across runs: the same triangles baked with the same settings give the same key.
  uint64_t hash(const NavBakeSettings& settings) const;

 private:
  std::vector<float> verts_;
  std::vector<int> tris_;
  std::vector<unsigned char> walkable_;
  Vec3 min_{0}, max_{0};
};

}  // namespace ws
