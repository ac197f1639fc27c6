/*
 * Holds a triangle mesh in local space and builds a Bullet shape from it when one is asked for.
 * setTriangles() checks and stores the data and raises version_; the changed shapeKey() shows that
 * the shape is out of date, and makeShape() has buildMesh() bring the triangle tree up to that
 * version.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace ws {

namespace {

// Why a set of triangles cannot be used, or empty when it can.
std::string triangleProblem(const std::vector<Vec3>& points, const std::vector<int>& idx) {
  if (idx.size() % 3 != 0)
    return "indices: " + std::to_string(idx.size()) + " values, expected a multiple of three";
  for (size_t i = 0; i < idx.size(); ++i)
    if (idx[i] < 0 || static_cast<size_t>(idx[i]) >= points.size())
      return "indices/" + std::to_string(i) + ": " + std::to_string(idx[i]) + " is not a vertex (there are " +
             std::to_string(points.size()) + ")";
  return {};
}

}  // namespace

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() {
  // The world must let go of the shape before the triangles it points into go.
  leaveWorld();
}

void MeshCollider::setTriangles(std::vector<Vec3> points, std::vector<int> triangleIndices, bool worldSpace) {
  std::string problem = triangleProblem(points, triangleIndices);
  // Thrown before any member changes, so a rejected call leaves the previous triangles in place.
  if (!problem.empty())
    throw std::invalid_argument("mesh collider of " + gameObject().name() + ": " + problem);
  // makeShape() applies the object's scale, so world points must first be taken back to local
  // space or they would be scaled twice.
  if (worldSpace)
    for (Vec3& p : points) p = transform().inverseTransformPoint(p);
  vertices = std::move(points);
  indices = std::move(triangleIndices);
  ++version_;
  if (PhysicsWorld* w = world()) w->markStale();
}

bool MeshCollider::buildMesh() {
  // A failed build is remembered too: meshShape_ stays null and the problem is logged once for
  // each version.
  if (builtVersion_ == version_) return meshShape_ != nullptr;
  builtVersion_ = version_;
  // The shape goes first because it points into the array.
  meshShape_.reset();
  meshArray_.reset();
  std::string problem = triangleProblem(vertices, indices);
  if (!problem.empty()) {
    logError("mesh collider of {} has no triangles: {}", gameObject().name(), problem);
    return false;
  }
  if (indices.empty()) return false;
  // Bullet keeps pointers to these numbers rather than copying them. Separate copies let
  // setTriangles() replace vertices and indices without touching what a built shape reads.
  builtVertices_ = vertices;
  builtIndices_ = indices;
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(builtIndices_.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(builtIndices_.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(builtVertices_.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(builtVertices_.data());
  part.m_vertexStride = sizeof(Vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  meshArray_ = std::make_unique<btTriangleIndexVertexArray>();
  meshArray_->addIndexedMesh(part, PHY_INTEGER);
  meshShape_ = std::make_unique<btBvhTriangleMeshShape>(meshArray_.get(), true);
  return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vec3 scale) {
  if (!buildMesh()) return std::make_unique<btEmptyShape>();
  // The scale is a wrapper round the unscaled tree, so a new scale does not rebuild the tree.
  return std::make_unique<btScaledBvhTriangleMeshShape>(meshShape_.get(), bt::vec(scale));
}

ShapeKey MeshCollider::shapeKey() const { return {static_cast<float>(version_)}; }

}  // namespace ws
