/*
 * Collects flat-shaded triangles and keeps their bounds current. An accepted face appends three
 * vertices and grows the box, which also discards the cached radius so that boundingRadius() works
 * it out again. endSection() then groups the vertices added since the previous section.
 */
#include "platform/render/MeshData.h"

#include <algorithm>

namespace ws {

void MeshData::addTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Vec4 color) {
  Vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  if (len < 1e-10f) return;
  n /= len;
  if (glm::dot(n, outward) < 0) {
    // Swapping two corners reverses the cross product, so the normal is negated to stay in step
    // with the new winding.
    std::swap(b, c);
    n = -n;
  }
  for (Vec3 p : {a, b, c}) {
    vertices_.push_back({p, n, color});
    grow(p);
  }
}

void MeshData::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Vec4 color) {
  addTriangle(a, b, c, outward, color);
  addTriangle(a, c, d, outward, color);
}

void MeshData::endSection() {
  // Sections lie end to end: after {first 0, count 36} the next one starts at vertex 36.
  int first = sections_.empty() ? 0 : sections_.back().first + sections_.back().count;
  int count = static_cast<int>(vertices_.size()) - first;
  if (count <= 0) return;
  Vec3 lo(1e30f), hi(-1e30f);
  for (int i = first; i < first + count; ++i) {
    lo = glm::min(lo, vertices_[i].position);
    hi = glm::max(hi, vertices_[i].position);
  }
  MeshSection s{first, count, (lo + hi) * 0.5f, 0};
  for (int i = first; i < first + count; ++i) s.radius = std::max(s.radius, glm::distance(vertices_[i].position, s.center));
  sections_.push_back(s);
}

void MeshData::grow(Vec3 p) {
  radius_ = -1;
  min_ = glm::min(min_, p);
  max_ = glm::max(max_, p);
}

float MeshData::boundingRadius() const {
  if (radius_ >= 0) return radius_;
  if (vertices_.empty()) return 0;
  Vec3 c = boundsCenter();
  float r2 = 0;
  for (const MeshVertex& v : vertices_) r2 = std::max(r2, glm::dot(v.position - c, v.position - c));
  radius_ = std::sqrt(r2);
  return radius_;
}

}  // namespace ws
