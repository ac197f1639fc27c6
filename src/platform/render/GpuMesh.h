#pragma once
// A mesh's vertices on the GPU, with the per-instance attributes (placement, colour) read
// from a shared instance buffer at an offset given per draw.
#include <cstdint>
#include <vector>

#include "platform/render/MeshData.h"

namespace ws {

struct MeshInstance {
  Mat4 model;
  Vec4 color;
};

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Draws `count` instances whose data start at `firstInstance` in `instanceBuffer`.
  void drawInstances(uint32_t instanceBuffer, int firstInstance, int count) const;
  // Draws the given vertex runs of one instance in a single call.
  void drawSections(uint32_t instanceBuffer, int instance, const std::vector<int>& firsts,
                    const std::vector<int>& counts) const;
  // Index count (three per face) and the corners actually shaded.
  int vertexCount() const { return vertexCount_; }
  int uniqueVertices() const { return uniqueVertices_; }

 private:
  void bindInstance(uint32_t instanceBuffer, int firstInstance) const;
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
  int vertexCount_ = 0;
  int uniqueVertices_ = 0;
};

}  // namespace ws
