#pragma once
// A box of static geometry for the navigation bake, in the object's local space: a rock, a
// crate, a platform. Its upward faces are ground unless `walkable` is off.
#include "platform/core/Math.h"
#include "platform/nav/NavGeometryProvider.h"
#include "platform/scene/Component.h"

namespace ws {

class NavMeshBox : public Component, public NavGeometryProvider {
 public:
  Vec3 center{0};
  Vec3 size{1};
  bool walkable = true;

  void collectTriangles(std::vector<Vec3>& verts, std::vector<int>& indices, bool& walkable) override;
};

}  // namespace ws
