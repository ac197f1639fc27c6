/*
 * Gathers triangle batches into flat arrays and derives a key from them and the bake settings.
 * add() checks a batch, then appends it to the shared arrays and widens the bounds. hash() reads
 * those arrays as they stand, so the order of add() calls counts.
 */
#include "platform/nav/NavGeometry.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/nav/NavHash.h"

namespace ws {

namespace {

// Bump when the baking pipeline changes what it makes from the same input.
constexpr uint32_t kBakeFormat = 2;

}  // namespace

void NavGeometry::add(const std::vector<Vec3>& verts, const std::vector<int>& indices, bool walkable) {
  // Every check runs before the first append, so a rejected batch changes nothing.
  if (indices.size() % 3 != 0)
    throw std::invalid_argument("triangle indices: " + std::to_string(indices.size()) +
                                " indices, expected a multiple of three");
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= verts.size())
      throw std::invalid_argument("triangle index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
                                  ", expected 0 to " + std::to_string(static_cast<long>(verts.size()) - 1));
  for (size_t i = 0; i < verts.size(); ++i)
    if (!std::isfinite(verts[i].x) || !std::isfinite(verts[i].y) || !std::isfinite(verts[i].z))
      throw std::invalid_argument("vertex " + std::to_string(i) + " is not a finite point");
  // Vertices without triangles are dropped and don't widen the bounds.
  if (indices.empty()) return;

  const int base = vertexCount();
  // The bounds start at zero; the first vertex replaces them, or the origin would always count as
  // inside.
  bool first = verts_.empty();
  for (const Vec3& v : verts) {
    verts_.insert(verts_.end(), {v.x, v.y, v.z});
    min_ = first ? v : glm::min(min_, v);
    max_ = first ? v : glm::max(max_, v);
    first = false;
  }
  // With 4 vertices already stored, a batch's index 2 becomes 6.
  for (int i : indices) tris_.push_back(base + i);
  walkable_.insert(walkable_.end(), indices.size() / 3, walkable ? 1 : 0);
}

uint64_t NavGeometry::hash(const NavBakeSettings& s) const {
  NavHash f;
  f.value(kBakeFormat);
  for (float v : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight, s.minRegionSize,
                  s.maxEdgeLength})
    f.value(v);
  f.value(s.tileSize);
  f.value(static_cast<uint64_t>(verts_.size()));  // fixed width: the same key on every platform
  // Raw bytes are hashed, so 0.0 and -0.0 count as different input.
  f.bytes(verts_.data(), verts_.size() * sizeof(float));
  f.bytes(tris_.data(), tris_.size() * sizeof(int));
  f.bytes(walkable_.data(), walkable_.size());
  return f.result();
}

}  // namespace ws
