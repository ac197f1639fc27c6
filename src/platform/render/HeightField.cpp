#include "platform/render/HeightField.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace ws {

HeightField::HeightField(const HeightFieldParams& params) : params_(params) {
  params_.resolution = std::clamp(params_.resolution, 1, 1024);
  params_.octaves = std::clamp(params_.octaves, 1, 8);
  cellX_ = params_.size.x / static_cast<float>(params_.resolution);
  cellZ_ = params_.size.y / static_cast<float>(params_.resolution);
  int n = params_.resolution + 1;
  heights_.resize(static_cast<size_t>(n) * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      heights_[index(i, j)] = noise(static_cast<float>(i) * cellX_, static_cast<float>(j) * cellZ_) * params_.height;
}

// Fractal noise mapped to [0, 1]. The seed picks both the permutation and a far-off sample
// window, so neighbouring seeds give unrelated ground.
float HeightField::noise(float x, float z) const {
  float offset = static_cast<float>(params_.seed % 4093) * 37.719f;
  float sum = 0, amplitude = 1, total = 0, frequency = params_.noiseScale;
  for (int o = 0; o < params_.octaves; ++o) {
    sum += amplitude * stb_perlin_noise3_seed((x + offset) * frequency, 0.5f + o * 3.1f, (z - offset) * frequency, 0, 0, 0,
                                              params_.seed + o);
    total += amplitude;
    amplitude *= 0.5f;
    frequency *= 2;
  }
  return std::clamp(sum / total * 0.5f + 0.5f, 0.0f, 1.0f);
}

Vec3 HeightField::point(int i, int j) const {
  return {static_cast<float>(i) * cellX_, heights_[index(i, j)], static_cast<float>(j) * cellZ_};
}

float HeightField::heightAt(float x, float z) const {
  int res = params_.resolution;
  float fx = std::clamp(x / cellX_, 0.0f, static_cast<float>(res));
  float fz = std::clamp(z / cellZ_, 0.0f, static_cast<float>(res));
  int i = std::min(static_cast<int>(fx), res - 1);
  int j = std::min(static_cast<int>(fz), res - 1);
  float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
  float h00 = gridHeight(i, j), h10 = gridHeight(i + 1, j), h01 = gridHeight(i, j + 1), h11 = gridHeight(i + 1, j + 1);
  // Each cell is split along its (i, j)-(i+1, j+1) diagonal, as in the mesh.
  if (u >= v) return h00 + u * (h10 - h00) + v * (h11 - h10);
  return h00 + v * (h01 - h00) + u * (h11 - h01);
}

MeshData HeightField::buildMesh(int chunkCells) const {
  MeshData m;
  int res = params_.resolution;
  chunkCells = std::max(chunkCells, 1);
  float cosLimit = std::cos(glm::radians(params_.slopeLimit));
  auto face = [&](Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    if (n.y < 0) n = -n;
    float t = params_.height > 0 ? std::clamp((a.y + b.y + c.y) / 3.0f / params_.height, 0.0f, 1.0f) : 0.0f;
    Vec4 color = glm::mix(params_.lowColor, params_.highColor, t);
    // Steep faces turn to bare earth over a few degrees rather than at a hard edge.
    float steep = std::clamp((cosLimit - n.y) * 8.0f + 0.5f, 0.0f, 1.0f);
    color = glm::mix(color, params_.slopeColor, steep);
    m.addTriangle(a, b, c, {0, 1, 0}, color);
  };
  for (int cj = 0; cj < res; cj += chunkCells)
    for (int ci = 0; ci < res; ci += chunkCells) {
      for (int j = cj; j < std::min(cj + chunkCells, res); ++j)
        for (int i = ci; i < std::min(ci + chunkCells, res); ++i) {
          face(point(i, j), point(i + 1, j), point(i + 1, j + 1));
          face(point(i, j), point(i + 1, j + 1), point(i, j + 1));
        }
      m.endSection();
    }
  return m;
}

void HeightField::collectTriangles(std::vector<Vec3>& verts, std::vector<int>& indices, Vec3 offset) const {
  int n = params_.resolution + 1;
  int base = static_cast<int>(verts.size());
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) verts.push_back(point(i, j) + offset);
  auto id = [&](int i, int j) { return base + j * n + i; };
  for (int j = 0; j < params_.resolution; ++j)
    for (int i = 0; i < params_.resolution; ++i) {
      // cross(b - a, c - a) must point up: with x right and z forward that is a, c, b order
      // for the (i,j), (i+1,j), (i+1,j+1) triangle.
      for (int k : {id(i, j), id(i + 1, j + 1), id(i + 1, j)}) indices.push_back(k);
      for (int k : {id(i, j), id(i, j + 1), id(i + 1, j + 1)}) indices.push_back(k);
    }
}

}  // namespace ws
