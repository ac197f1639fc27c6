/*
 * Builds the ground on demand and rebuilds it when its parameters change. Heights, triangles and
 * the drawn mesh all pass through field(), which compares the current parameters with those last
 * built.
 */
#include "platform/render/Terrain.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

namespace ws {

namespace {
// A parameter left out here could change without the ground being rebuilt.
bool sameParams(const HeightFieldParams& a, const HeightFieldParams& b) {
  return a.size == b.size && a.resolution == b.resolution && a.height == b.height && a.seed == b.seed &&
         a.noiseScale == b.noiseScale && a.octaves == b.octaves && a.lowColor == b.lowColor &&
         a.highColor == b.highColor && a.slopeColor == b.slopeColor && a.slopeLimit == b.slopeLimit;
}
}  // namespace

const HeightField& Terrain::field() {
  if (!field_ || !sameParams(params(), builtParams_)) {
    field_ = std::make_unique<HeightField>(params());
    builtParams_ = params();
    // The mesh came from the old field; mesh() makes a new object, which the GPU cache sees as new
    // geometry.
    mesh_.reset();
  }
  return *field_;
}

float Terrain::heightAt(float x, float z) {
  Vec3 origin = transform().position();
  return origin.y + field().heightAt(x - origin.x, z - origin.z);
}

void Terrain::collectTriangles(std::vector<Vec3>& verts, std::vector<int>& indices) {
  field().collectTriangles(verts, indices, transform().position());
}

std::shared_ptr<const MeshData> Terrain::mesh() {
  // Must come before the test below, since it may drop an outdated mesh_.
  const HeightField& f = field();
  if (!mesh_) mesh_ = std::make_shared<MeshData>(f.buildMesh());
  return mesh_;
}

// Position only, to agree with heightAt and collectTriangles.
Mat4 Terrain::worldMatrix() const { return glm::translate(Mat4(1), transform().position()); }

}  // namespace ws
