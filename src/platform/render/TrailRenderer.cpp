/*
 * Records where the object has been and turns those points into a strip of triangles facing the
 * viewer. lateUpdate() is the step that ages and adds points; buildRibbon() works on a copy, so
 * drawing from several eyes leaves the trail unchanged. The component is listed with the render
 * system from onEnable() to onDisable().
 */
#include "platform/render/TrailRenderer.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

void TrailRenderer::clear() { points_.clear(); }

void TrailRenderer::lateUpdate() {
  const double now = engine().time().timeAsDouble();
  // Old points are dropped before the emitting test, so a trail that stopped emitting still fades
  // away.
  std::erase_if(points_, [&](const TrailPoint& p) { return now - p.time > time; });
  if (!emitting) return;
  Vec3 here = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::buildRibbon(Vec3 eye, std::vector<Vec3>& positions, std::vector<Vec4>& colors) const {
  std::vector<TrailPoint> pts = points_;
  Vec3 head = transform().position();
  const double now = Engine::exists() ? Engine::get().time().timeAsDouble() : 0;
  // Stored points are spaced apart, so the current position is added to close the gap to the
  // object. The small threshold avoids a last segment of no length.
  if (emitting && (pts.empty() || glm::distance(pts.back().position, head) > 1e-4f)) pts.push_back({head, now});
  if (pts.size() < 2) return;
  size_t n = pts.size();
  std::vector<Vec3> left(n), right(n);
  std::vector<Vec4> tint(n);
  for (size_t i = 0; i < n; ++i) {
    // The direction comes from the neighbours on both sides, clamped at the ends: with three
    // points, 0 uses 0 to 1, 1 uses 0 to 2, and 2 uses 1 to 2.
    Vec3 along = pts[std::min(i + 1, n - 1)].position - pts[i > 0 ? i - 1 : 0].position;
    Vec3 side = glm::cross(along, eye - pts[i].position);
    float len = glm::length(side);
    // A point with no direction, or one moving straight along the line of sight, gets zero width
    // instead of a division by zero.
    side = len > 1e-8f ? side / len : Vec3(0);
    // 0 at the newest point, 1 at the oldest.
    float age = time > 0 ? glm::clamp(static_cast<float>(now - pts[i].time) / time, 0.0f, 1.0f) : 0.0f;
    // With widths 1 to 0 and a time of 5, a point 2.5 seconds old has age 0.5 and half width 0.25.
    float half = glm::mix(startWidth, endWidth, age) * 0.5f;
    left[i] = pts[i].position - side * half;
    right[i] = pts[i].position + side * half;
    tint[i] = glm::mix(startColor, endColor, age);
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    // Two triangles share the diagonal from left[i] to right[i + 1]; the colours must keep the
    // same order. n points append 6 * (n - 1) vertices.
    Vec3 quad[6] = {left[i], right[i], right[i + 1], left[i], right[i + 1], left[i + 1]};
    Vec4 qc[6] = {tint[i], tint[i], tint[i + 1], tint[i], tint[i + 1], tint[i + 1]};
    for (int k = 0; k < 6; ++k) {
      positions.push_back(quad[k]);
      colors.push_back(qc[k]);
    }
  }
}

void TrailRenderer::onEnable() { engine().system<RenderSystem>().trails().add(this); }

void TrailRenderer::onDisable() {
  if (auto* rs = engine().findSystem<RenderSystem>()) rs->trails().remove(this);
}

}  // namespace ws
