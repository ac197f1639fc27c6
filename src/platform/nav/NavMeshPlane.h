#pragma once
// A flat rectangle of ground for the navigation bake, in the object's local XZ plane.
#include "platform/core/Math.h"
#include "platform/nav/NavGeometryProvider.h"
#include "platform/scene/Component.h"

namespace ws {

class NavMeshPlane : public Component, public NavGeometryProvider {
 public:
  Vec3 center{0};
  Vec2 size{10, 10};  // along local x and z
  bool walkable = true;

  void collectTriangles(std::vector<Vec3>& verts, std::vector<int>& indices, bool& walkable) override;
};

}  // namespace ws
