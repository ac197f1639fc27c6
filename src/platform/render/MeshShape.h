#pragma once
// The parameters of a generated mesh as content files write them:
//   {"kind": "box", "size": [1, 2, 1]}
//   {"kind": "sphere", "radius": 0.5, "segments": 12, "rings": 8}
//   {"kind": "cylinder" | "cone", "radius": 0.5, "height": 2, "segments": 12}
//   {"kind": "capsule", "radius": 0.5, "height": 2, "segments": 12, "rings": 8}
//   {"kind": "plane", "size": [10, 10]}
// The size parameters of each kind are required; segments and rings are optional.
#include <string>

#include "platform/render/MeshData.h"
#include "platform/scene/FieldCodec.h"

namespace ws {

enum class MeshKind { None, Box, Sphere, Cylinder, Cone, Capsule, Plane };

struct MeshShape {
  MeshKind kind = MeshKind::None;
  Vec3 size{1};  // box: x, y, z; plane: x and z (y unused)
  float radius = 0.5f;
  float height = 1;
  int segments = 12;
  int rings = 8;

  static MeshShape box(Vec3 size);
  static MeshShape sphere(float radius, int segments = 12, int rings = 8);
  static MeshShape cylinder(float radius, float height, int segments = 12);
  static MeshShape cone(float radius, float height, int segments = 12);
  static MeshShape capsule(float radius, float height, int segments = 12, int rings = 8);
  static MeshShape plane(Vec2 size);

  bool operator==(const MeshShape& o) const = default;
  // Identifies the geometry, so equal shapes share one mesh.
  std::string key() const;
  MeshData build() const;

  static const char* kindName(MeshKind k);
  // Throws ContentError naming the file and the offending key.
  static MeshShape fromJson(const Json& j, LoadContext& ctx, const std::string& pointer);
  Json toJson() const;
};

template <>
struct FieldCodec<MeshShape> {
  static void read(const Json& j, MeshShape& out, LoadContext& c, const std::string& p) {
    out = MeshShape::fromJson(j, c, p);
  }
  static Json write(const MeshShape& s) { return s.toJson(); }
  static void copy(const MeshShape& from, MeshShape& to, const CloneContext&) { to = from; }
};

}  // namespace ws
