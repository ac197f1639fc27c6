#pragma once
// Rolling ground from noise ("Terrain" in content). The ground starts at the object's position
// and spans size.x along X and size.y along Z; rotation and scale of the object are not used.
//   {"type": "Terrain", "size": [200, 200], "resolution": 64, "height": 12, "seed": 3,
//    "noiseScale": 0.015, "octaves": 4, "lowColor": [...], "highColor": [...],
//    "slopeColor": [...], "slopeLimit": 30}
// Its triangles serve navigation baking and the physics mesh collider.
#include <memory>
#include <vector>

#include "platform/render/HeightField.h"
#include "platform/render/Renderer.h"

namespace ws {

class Terrain : public Renderer, public HeightFieldParams {
 public:
  const HeightFieldParams& params() const { return *this; }

  // World height of the ground under world point (x, z); outside it, the nearest edge's.
  float heightAt(float x, float z);
  // World-space triangles; `indices` holds three per triangle, each facing up.
  void collectTriangles(std::vector<Vec3>& verts, std::vector<int>& indices);
  const HeightField& field();

  std::shared_ptr<const MeshData> mesh() override;
  Mat4 worldMatrix() const override;

 private:
  std::unique_ptr<HeightField> field_;
  std::shared_ptr<const MeshData> mesh_;
  HeightFieldParams builtParams_;
};

}  // namespace ws
