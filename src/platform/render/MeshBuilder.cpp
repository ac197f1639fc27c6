/*
 * Builds primitive meshes centred on the origin, as flat faces handed to MeshData. Round shapes
 * are cut into `segments` slices around the y axis, and their triangles go through convexTriangle,
 * which derives the outward side from the centroid. Box and plane pass their outward directions
 * explicitly. A shape added here through the convex helpers must keep the origin inside, or its
 * faces get the wrong side.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {

constexpr float kPi = 3.14159265358979f;

// Every primitive here is convex and holds the origin, so a face's outside is the side its
// centroid lies on.
void convexTriangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c) { m.addTriangle(a, b, c, (a + b + c) / 3.0f); }

// The corners must go around the edge in order, since the quad is split along a-c.
void convexQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  convexTriangle(m, a, b, c);
  convexTriangle(m, a, c, d);
}

// Angle 0 lies on +x and a quarter turn on +z.
Vec3 ringPoint(float radius, float y, float angle) {
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Latitude bands of a sphere between polar angles [theta0, theta1], shifted by `yOffset`.
void sphereBands(MeshData& m, float radius, int segments, int bands, float theta0, float theta1, float yOffset) {
  for (int i = 0; i < bands; ++i) {
    // Angles run from 0 at the top pole to pi at the bottom. A whole sphere in 4 bands has its
    // edges at 0, 45, 90, 135 and 180 degrees. One band's t1 and the next one's t0 come from the
    // same formula, so the bands meet without a gap.
    float t0 = theta0 + (theta1 - theta0) * static_cast<float>(i) / static_cast<float>(bands);
    float t1 = theta0 + (theta1 - theta0) * static_cast<float>(i + 1) / static_cast<float>(bands);
    for (int j = 0; j < segments; ++j) {
      float p0 = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      float p1 = 2 * kPi * static_cast<float>(j + 1) / static_cast<float>(segments);
      auto at = [&](float t, float p) {
        return Vec3(radius * std::sin(t) * std::cos(p), radius * std::cos(t) + yOffset, radius * std::sin(t) * std::sin(p));
      };
      convexQuad(m, at(t0, p0), at(t0, p1), at(t1, p1), at(t1, p0));
    }
  }
}

}  // namespace

MeshData MeshBuilder::box(Vec3 size) {
  MeshData m;
  Vec3 h = size * 0.5f;
  Vec3 c[8];
  // The bits of the index choose the signs: 1 for x, 2 for y, 4 for z. Corner 5 (1 + 4) is thus
  // +x, -y, +z, and the +x face below uses the four odd corners.
  for (int i = 0; i < 8; ++i) c[i] = Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
  m.addQuad(c[1], c[3], c[7], c[5], {1, 0, 0});
  m.addQuad(c[0], c[4], c[6], c[2], {-1, 0, 0});
  m.addQuad(c[2], c[6], c[7], c[3], {0, 1, 0});
  m.addQuad(c[0], c[1], c[5], c[4], {0, -1, 0});
  m.addQuad(c[4], c[5], c[7], c[6], {0, 0, 1});
  m.addQuad(c[0], c[2], c[3], c[1], {0, 0, -1});
  return m;
}

MeshData MeshBuilder::sphere(float radius, int segments, int rings) {
  MeshData m;
  sphereBands(m, radius, segments, rings, 0, kPi, 0);
  return m;
}

// Each segment gives a side quad and one triangle in each cap, four triangles in all, so 12
// segments make 48.
MeshData MeshBuilder::cylinder(float radius, float height, int segments) {
  MeshData m;
  float y0 = -height / 2, y1 = height / 2;
  for (int j = 0; j < segments; ++j) {
    float a0 = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
    float a1 = 2 * kPi * static_cast<float>(j + 1) / static_cast<float>(segments);
    convexQuad(m, ringPoint(radius, y0, a0), ringPoint(radius, y1, a0), ringPoint(radius, y1, a1), ringPoint(radius, y0, a1));
    convexTriangle(m, Vec3(0, y1, 0), ringPoint(radius, y1, a0), ringPoint(radius, y1, a1));
    convexTriangle(m, Vec3(0, y0, 0), ringPoint(radius, y0, a1), ringPoint(radius, y0, a0));
  }
  return m;
}

MeshData MeshBuilder::cone(float radius, float height, int segments) {
  MeshData m;
  // The base sits at -height / 2 and not at 0, which puts the origin inside the cone as
  // convexTriangle requires.
  float y0 = -height / 2;
  Vec3 tip(0, height / 2, 0);
  for (int j = 0; j < segments; ++j) {
    float a0 = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
    float a1 = 2 * kPi * static_cast<float>(j + 1) / static_cast<float>(segments);
    convexTriangle(m, tip, ringPoint(radius, y0, a0), ringPoint(radius, y0, a1));
    convexTriangle(m, Vec3(0, y0, 0), ringPoint(radius, y0, a1), ringPoint(radius, y0, a0));
  }
  return m;
}

MeshData MeshBuilder::capsule(float radius, float height, int segments, int rings) {
  MeshData m;
  // `height` includes the caps, and `half` is half the straight part. Radius 0.5 and height 2 give
  // 0.5, so the caps end at y = 1 and -1. A height below twice the radius is raised to a full
  // sphere.
  float half = std::max(height / 2 - radius, 0.0f);
  // Each cap gets half the rings, rounded down, but at least two bands: 8 rings give 4 per cap,
  // and 3 give 2.
  int bands = std::max(rings / 2, 2);
  sphereBands(m, radius, segments, bands, 0, kPi / 2, half);
  sphereBands(m, radius, segments, bands, kPi / 2, kPi, -half);
  // With no straight part the two caps already meet at y = 0, and side quads would have no area.
  if (half > 0)
    for (int j = 0; j < segments; ++j) {
      float a0 = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      float a1 = 2 * kPi * static_cast<float>(j + 1) / static_cast<float>(segments);
      convexQuad(m, ringPoint(radius, -half, a0), ringPoint(radius, half, a0), ringPoint(radius, half, a1),
                 ringPoint(radius, -half, a1));
    }
  return m;
}

MeshData MeshBuilder::plane(Vec2 size) {
  MeshData m;
  // The second component of the size runs along z.
  float x = size.x / 2, z = size.y / 2;
  // A flat sheet has no inside to derive a direction from, so up is given outright.
  m.addQuad({-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 1, 0});
  return m;
}

}  // namespace ws
