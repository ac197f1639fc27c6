#pragma once
// Low-poly primitives, centred on the origin (the plane lies in y = 0 facing up).
#include "platform/render/MeshData.h"

namespace ws {

class MeshBuilder {
 public:
  static MeshData box(Vec3 size);
  static MeshData sphere(float radius, int segments, int rings);
  // Upright along Y, from -height/2 to +height/2.
  static MeshData cylinder(float radius, float height, int segments);
  // Base at -height/2, tip at +height/2.
  static MeshData cone(float radius, float height, int segments);
  // Total height (tip to tip) along Y; at least twice the radius.
  static MeshData capsule(float radius, float height, int segments, int rings);
  // size.x by size.y in the XZ plane.
  static MeshData plane(Vec2 size);
};

}  // namespace ws
