#pragma once
// A static collider made of triangles: the ground of a hunting ground, rocks, buildings. The
// triangles are in the object's local space; content files give them as "vertices" (points)
// and "indices" (three per triangle), code through setTriangles (the terrain hands over its
// triangles this way). It never becomes part of a moving body: under a Rigidbody it simply
// follows its own transform.
#include <vector>

#include "platform/physics/Collider.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace ws {

class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;
  std::vector<int> indices;

  MeshCollider();
  ~MeshCollider() override;

  // Replaces the triangles. `worldSpace` points are brought into the object's space as it
  // stands now. Throws std::invalid_argument when an index is out of range or the index count
  // is not a multiple of three.
  void setTriangles(std::vector<Vec3> points, std::vector<int> triangleIndices, bool worldSpace = false);
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) override;
  ShapeKey shapeKey() const override;
  bool canJoinBody() const override { return false; }

 private:
  bool buildMesh();

  uint32_t version_ = 0;
  uint32_t builtVersion_ = ~0u;
  std::vector<Vec3> builtVertices_;
  std::vector<int> builtIndices_;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray_;
  std::unique_ptr<btBvhTriangleMeshShape> meshShape_;
};

}  // namespace ws
