#include "platform/render/GpuMesh.h"

#include "platform/render/GlApi.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <unordered_map>

namespace ws {

namespace {

// Corners are shared between faces; each face takes its colour from its last (provoking) vertex,
// which it may share only with faces of the same normal and colour. That shades every corner
// once instead of once per face: on a software renderer vertex work runs on one thread.
struct Indexed {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// A corner's position, plus for a face's own vertex its normal and colour.
using VertexKey = std::array<float, 10>;

struct KeyHash {
  size_t operator()(const VertexKey& k) const {
    uint64_t h = 1469598103934665603ull;  // 64 bits on every platform, folded to size_t at the end
    for (float f : k) {
      uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    }
    return static_cast<size_t>(h);
  }
};

// Without the face part the last seven floats stay 0, so corners at one position match whatever
// their normal and colour.
VertexKey key(const MeshVertex& v, bool withFace) {
  auto z = [](float f) { return f == 0.0f ? 0.0f : f; };  // -0 and +0 are one corner
  VertexKey k{z(v.position.x), z(v.position.y), z(v.position.z)};
  if (withFace) k = {k[0], k[1], k[2], v.normal.x, v.normal.y, v.normal.z, v.color.r, v.color.g, v.color.b, v.color.a};
  return k;
}

// Two faces A B C and A C D of one normal and colour show the result. The first adds C as
// provoking vertex 0, then A as 1 and B as 2, giving indices 1 2 0. The second finds C in `faces`,
// adds D as 3 and reuses A, giving 3 1 0. Four vertices are stored instead of six.
Indexed shareCorners(const MeshData& data) {
  Indexed out;
  std::unordered_map<VertexKey, uint32_t, KeyHash> corners, faces;
  const auto& v = data.vertices();
  out.indices.reserve(v.size());
  auto add = [&](const MeshVertex& vert) {
    out.vertices.push_back(vert);
    return static_cast<uint32_t>(out.vertices.size() - 1);
  };
  for (size_t t = 0; t + 2 < v.size(); t += 3) {
    // With no reusable provoking vertex the last corner is picked, and the face keeps its order 0,
    // 1, 2. A pick of 0 gives 1, 2, 0.
    int pick = 2;
    for (int k = 0; k < 3; ++k)
      if (faces.count(key(v[t + k], true))) {
        pick = k;
        break;
      }
    auto faceKey = key(v[t + pick], true);
    auto found = faces.find(faceKey);
    // A new provoking vertex is added even where a corner already exists at that position, since
    // that one may carry another face's normal and colour.
    uint32_t provoking = found != faces.end() ? found->second : add(v[t + pick]);
    faces.emplace(faceKey, provoking);
    // emplace keeps an earlier entry, so the first vertex stored at a position goes on serving as
    // its plain corner.
    corners.emplace(key(v[t + pick], false), provoking);
    for (int k = 1; k <= 2; ++k) {
      const MeshVertex& c = v[t + (pick + k) % 3];
      auto ck = key(c, false);
      auto it = corners.find(ck);
      // Only the position of this vertex matters to the face, so one made for a different face
      // will do.
      uint32_t id = it != corners.end() ? it->second : add(c);
      corners.emplace(ck, id);
      out.indices.push_back(id);
    }
    out.indices.push_back(provoking);  // rotating the face keeps its winding
  }
  return out;
}

}  // namespace

// The count is that of the unmerged input, which is the number of indices to draw and not of
// vertices stored.
GpuMesh::GpuMesh(const MeshData& data) : vertexCount_(static_cast<int>(data.vertices().size())) {
  Indexed mesh = shareCorners(data);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound at this point; the draws then find
  // their indices through it alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  uniqueVertices_ = static_cast<int>(mesh.vertices.size());
  GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  // Attributes 3 to 6 hold the model matrix's columns and 7 the colour. A divisor of 1 advances
  // them once per instance instead of once per vertex; their pointers are set in bindInstance.
  for (int i = 3; i <= 7; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::drawInstances(uint32_t instanceBuffer, int firstInstance, int count) const {
  if (count <= 0 || vertexCount_ == 0) return;
  bindInstance(instanceBuffer, firstInstance);
  glDrawElementsInstanced(GL_TRIANGLES, vertexCount_, GL_UNSIGNED_INT, nullptr, count);
}

void GpuMesh::drawSections(uint32_t instanceBuffer, int instance, const std::vector<int>& firsts,
                           const std::vector<int>& counts) const {
  if (firsts.empty()) return;
  bindInstance(instanceBuffer, instance);
  // Every face keeps its three index slots, so vertex runs are index runs.
  std::vector<const void*> offsets(firsts.size());
  for (size_t i = 0; i < firsts.size(); ++i)
    offsets[i] = reinterpret_cast<const void*>(static_cast<size_t>(firsts[i]) * sizeof(uint32_t));
#ifdef __EMSCRIPTEN__
  // WebGL2 has no multi-draw: one draw per run.
  for (size_t i = 0; i < firsts.size(); ++i) glDrawElements(GL_TRIANGLES, counts[i], GL_UNSIGNED_INT, offsets[i]);
#else
  glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(), static_cast<GLsizei>(firsts.size()));
#endif
}

// The starting instance is chosen by moving the attribute pointers. An instance takes 80 bytes, so
// instance 2 has its matrix columns at 160, 176, 192 and 208 and its colour at 224.
void GpuMesh::bindInstance(uint32_t instanceBuffer, int firstInstance) const {
  glBindVertexArray(vao_);
  // glVertexAttribPointer captures the buffer bound at the time of the call, so this must come
  // before the pointers.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  GLsizei stride = sizeof(MeshInstance);
  size_t base = static_cast<size_t>(firstInstance) * sizeof(MeshInstance);
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + sizeof(Vec4) * c));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
}

}  // namespace ws
