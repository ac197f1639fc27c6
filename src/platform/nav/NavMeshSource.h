#pragma once
// Marks an object's static geometry for the navigation bake: the triangles of every
// NavGeometryProvider component on the same object (terrain, meshes, NavMeshBox, NavMeshPlane).
// An obstacle source only blocks: the mesh is carved around it.
#include "platform/nav/NavGeometry.h"
#include "platform/scene/Component.h"

namespace ws {

class NavMeshSource : public Component {
 public:
  bool obstacle = false;

  // Appends the providers' triangles; throws std::invalid_argument naming the provider's object
  // when its triangles are malformed.
  void collect(NavGeometry& geometry) const;
};

}  // namespace ws
