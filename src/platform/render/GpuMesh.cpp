#include "platform/render/GpuMesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace ws {

GpuMesh::GpuMesh(const MeshData& data) : vertexCount_(static_cast<int>(data.vertices().size())) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices().size() * sizeof(MeshVertex)),
               data.vertices().data(), GL_STATIC_DRAW);
  GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  for (int i = 3; i <= 7; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::drawInstances(uint32_t instanceBuffer, int firstInstance, int count) const {
  if (count <= 0 || vertexCount_ == 0) return;
  bindInstance(instanceBuffer, firstInstance);
  glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount_, count);
}

void GpuMesh::drawSections(uint32_t instanceBuffer, int instance, const std::vector<int>& firsts,
                           const std::vector<int>& counts) const {
  if (firsts.empty()) return;
  bindInstance(instanceBuffer, instance);
  glMultiDrawArrays(GL_TRIANGLES, firsts.data(), counts.data(), static_cast<GLsizei>(firsts.size()));
}

void GpuMesh::bindInstance(uint32_t instanceBuffer, int firstInstance) const {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  GLsizei stride = sizeof(MeshInstance);
  size_t base = static_cast<size_t>(firstInstance) * sizeof(MeshInstance);
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + sizeof(Vec4) * c));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
}

}  // namespace ws
