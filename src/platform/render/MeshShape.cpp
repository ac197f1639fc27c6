/*
 * Turns mesh parameters from JSON into a checked MeshShape and back, and generates geometry from
 * them through MeshBuilder. fromJson() takes from the kinds() table which keys a kind needs or
 * accepts, then checks the values. toJson() writes only the fields its kind uses, and key() is
 * that JSON as text, so shapes that differ only in unused fields still get the same key.
 */
#include "platform/render/MeshShape.h"

#include <set>

#include "platform/render/MeshBuilder.h"

namespace ws {

namespace {

// The keys a kind takes besides "kind"; fromJson() refuses a key found in neither set.
struct KindInfo {
  MeshKind kind;
  const char* name;
  std::set<std::string> required;
  std::set<std::string> optional;
};

const std::vector<KindInfo>& kinds() {
  static const std::vector<KindInfo> table = {
      {MeshKind::Box, "box", {"size"}, {}},
      {MeshKind::Sphere, "sphere", {"radius"}, {"segments", "rings"}},
      {MeshKind::Cylinder, "cylinder", {"radius", "height"}, {"segments"}},
      {MeshKind::Cone, "cone", {"radius", "height"}, {"segments"}},
      {MeshKind::Capsule, "capsule", {"radius", "height"}, {"segments", "rings"}},
      {MeshKind::Plane, "plane", {"size"}, {}},
  };
  return table;
}

// The key must already be present, since indexing a const object cannot add it; fromJson() checks
// contains() first.
float positive(const Json& j, const std::string& key, LoadContext& c, const std::string& p) {
  if (!j[key].is_number() || j[key].get<float>() <= 0) c.fail(p + "/" + key, "a number above 0");
  return j[key].get<float>();
}

int count(const Json& j, const std::string& key, int minimum, LoadContext& c, const std::string& p) {
  // The integer test comes before get<int>(), so 12.5 is refused instead of being truncated to 12.
  if (!j[key].is_number_integer() || j[key].get<int>() < minimum || j[key].get<int>() > 256)
    c.fail(p + "/" + key, "an integer from " + std::to_string(minimum) + " to 256");
  return j[key].get<int>();
}

}  // namespace

MeshShape MeshShape::box(Vec3 size) {
  MeshShape s;
  s.kind = MeshKind::Box;
  s.size = size;
  return s;
}

MeshShape MeshShape::sphere(float radius, int segments, int rings) {
  MeshShape s;
  s.kind = MeshKind::Sphere;
  s.radius = radius;
  s.segments = segments;
  s.rings = rings;
  return s;
}

MeshShape MeshShape::cylinder(float radius, float height, int segments) {
  MeshShape s;
  s.kind = MeshKind::Cylinder;
  s.radius = radius;
  s.height = height;
  s.segments = segments;
  return s;
}

MeshShape MeshShape::cone(float radius, float height, int segments) {
  // A cone has the same parameters as a cylinder, so only the kind changes.
  MeshShape s = cylinder(radius, height, segments);
  s.kind = MeshKind::Cone;
  return s;
}

MeshShape MeshShape::capsule(float radius, float height, int segments, int rings) {
  MeshShape s = sphere(radius, segments, rings);
  s.kind = MeshKind::Capsule;
  s.height = height;
  return s;
}

MeshShape MeshShape::plane(Vec2 size) {
  MeshShape s;
  s.kind = MeshKind::Plane;
  // The second plane size goes into z: (10, 4) is stored as (10, 0, 4), and build() and toJson()
  // read x and z back. fromJson() stores it the same way, which lets operator== match planes from
  // either source.
  s.size = Vec3(size.x, 0, size.y);
  return s;
}

const char* MeshShape::kindName(MeshKind k) {
  // None has no row in the table and falls through to "none".
  for (const KindInfo& info : kinds())
    if (info.kind == k) return info.name;
  return "none";
}

std::string MeshShape::key() const { return toJson().dump(); }

MeshData MeshShape::build() const {
  switch (kind) {
    case MeshKind::Box: return MeshBuilder::box(size);
    case MeshKind::Sphere: return MeshBuilder::sphere(radius, segments, rings);
    case MeshKind::Cylinder: return MeshBuilder::cylinder(radius, height, segments);
    case MeshKind::Cone: return MeshBuilder::cone(radius, height, segments);
    case MeshKind::Capsule: return MeshBuilder::capsule(radius, height, segments, rings);
    case MeshKind::Plane: return MeshBuilder::plane({size.x, size.z});
    case MeshKind::None: break;
  }
  // Reached for None, which gives a mesh without vertices.
  return {};
}

MeshShape MeshShape::fromJson(const Json& j, LoadContext& c, const std::string& p) {
  if (!j.is_object()) c.fail(p, "a mesh object with a \"kind\"");
  if (!j.contains("kind") || !j["kind"].is_string()) c.fail(p + "/kind", "a mesh kind (box, sphere, cylinder, cone, capsule or plane)");
  std::string name = j["kind"].get<std::string>();
  const KindInfo* info = nullptr;
  for (const KindInfo& k : kinds())
    if (name == k.name) info = &k;
  // The code below dereferences info, so it relies on fail() not returning.
  if (!info) c.fail(p + "/kind", "a mesh kind (box, sphere, cylinder, cone, capsule or plane), not \"" + name + "\"");
  for (const std::string& key : info->required)
    if (!j.contains(key)) c.fail(p + "/" + key, "the " + key + " of the " + name + " (missing)");
  // A key that belongs to another kind is an error, not ignored: "rings" on a cylinder fails and
  // lists "height, radius, segments", each set in sorted order.
  for (auto& [key, value] : j.items())
    if (key != "kind" && !info->required.count(key) && !info->optional.count(key)) {
      std::string known;
      for (const auto& k : info->required) known += (known.empty() ? "" : ", ") + k;
      for (const auto& k : info->optional) known += ", " + k;
      c.fail(p + "/" + key, "a parameter of a " + name + " (one of " + known + ")");
    }
  // Optional keys that are left out keep the member defaults, 12 segments and 8 rings.
  MeshShape s;
  s.kind = info->kind;
  if (j.contains("radius")) s.radius = positive(j, "radius", c, p);
  if (j.contains("height")) s.height = positive(j, "height", c, p);
  if (j.contains("segments")) s.segments = count(j, "segments", 3, c, p);
  if (j.contains("rings")) s.rings = count(j, "rings", 2, c, p);
  // "size" has three numbers for a box and two for a plane, so it can be read only once the kind
  // is known.
  if (s.kind == MeshKind::Box) {
    FieldCodec<Vec3>::read(j["size"], s.size, c, p + "/size");
    if (s.size.x <= 0 || s.size.y <= 0 || s.size.z <= 0) c.fail(p + "/size", "three sizes above 0");
  }
  if (s.kind == MeshKind::Plane) {
    Vec2 v;
    FieldCodec<Vec2>::read(j["size"], v, c, p + "/size");
    if (v.x <= 0 || v.y <= 0) c.fail(p + "/size", "two sizes above 0");
    s.size = Vec3(v.x, 0, v.y);
  }
  // The two round ends take up one radius each: a radius of 0.5 needs a height of at least 1, and
  // exactly 1 is accepted.
  if (s.kind == MeshKind::Capsule && s.height < 2 * s.radius) c.fail(p + "/height", "a capsule height of at least twice its radius");
  return s;
}

// Whatever changes the geometry of a kind must be written here, because key() is made from this
// output; a field left out would let different shapes share one cached mesh.
Json MeshShape::toJson() const {
  Json j = Json::object();
  j["kind"] = kindName(kind);
  switch (kind) {
    case MeshKind::Box: j["size"] = {size.x, size.y, size.z}; break;
    case MeshKind::Plane: j["size"] = {size.x, size.z}; break;
    case MeshKind::Sphere: j["radius"] = radius; j["segments"] = segments; j["rings"] = rings; break;
    case MeshKind::Cylinder:
    case MeshKind::Cone: j["radius"] = radius; j["height"] = height; j["segments"] = segments; break;
    case MeshKind::Capsule:
      j["radius"] = radius; j["height"] = height; j["segments"] = segments; j["rings"] = rings; break;
    case MeshKind::None: break;
  }
  return j;
}

}  // namespace ws
