#pragma once
// Geometry on the CPU: a flat-shaded triangle list, three vertices per face, each face with its
// own normal so the low-poly facets read clearly. Front faces wind clockwise seen from outside.
#include <vector>

#include "platform/core/Math.h"

namespace ws {

// A run of faces that is culled on its own (a chunk of terrain).
struct MeshSection {
  int first = 0, count = 0;  // vertices
  Vec3 center{0};
  float radius = 0;
};

struct MeshVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec4 color{1};
};

class MeshData {
 public:
  // Adds a face whose front is on the side of `outward` (the winding is fixed to match).
  // Degenerate (zero-area) faces are dropped.
  void addTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Vec4 color = Vec4(1));
  // a, b, c, d around the quad; split along a-c.
  void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Vec4 color = Vec4(1));

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  int triangleCount() const { return static_cast<int>(vertices_.size() / 3); }
  bool empty() const { return vertices_.empty(); }
  Vec3 boundsMin() const { return min_; }
  Vec3 boundsMax() const { return max_; }
  // Radius of a sphere about the bounds' centre that holds every vertex.
  float boundingRadius() const;
  Vec3 boundsCenter() const { return (min_ + max_) * 0.5f; }
  // Closes a section over the faces added since the last one.
  void endSection();
  const std::vector<MeshSection>& sections() const { return sections_; }

 private:
  void grow(Vec3 p);
  std::vector<MeshVertex> vertices_;
  Vec3 min_{1e30f}, max_{-1e30f};
  mutable float radius_ = -1;  // worked out on first use
  std::vector<MeshSection> sections_;
};

}  // namespace ws
