#pragma once
// A grid of heights made from Perlin noise, with the flat-shaded mesh coloured by height and
// slope and the exact height of that mesh at any point. Coordinates are local to the terrain:
// x in [0, size.x], z in [0, size.y].
#include <vector>

#include "platform/render/MeshData.h"

namespace ws {

struct HeightFieldParams {
  Vec2 size{200, 200};
  int resolution = 64;  // cells along each side
  float height = 12;    // greatest height above the base
  int seed = 1;
  float noiseScale = 0.015f;  // noise frequency per unit
  int octaves = 4;
  Vec4 lowColor{0.36f, 0.55f, 0.25f, 1};
  Vec4 highColor{0.58f, 0.62f, 0.36f, 1};
  Vec4 slopeColor{0.45f, 0.40f, 0.34f, 1};
  float slopeLimit = 30;  // degrees above which faces take the slope colour
};

class HeightField {
 public:
  explicit HeightField(const HeightFieldParams& params);

  // Height of the surface at a local point; points outside take the nearest edge.
  float heightAt(float x, float z) const;
  float gridHeight(int i, int j) const { return heights_[index(i, j)]; }
  // In sections of `chunkCells` x `chunkCells` cells, so the parts out of view cost nothing.
  MeshData buildMesh(int chunkCells = 16) const;
  // Shared-vertex triangles, each wound so that cross(b - a, c - a) points up.
  void collectTriangles(std::vector<Vec3>& verts, std::vector<int>& indices, Vec3 offset) const;
  const HeightFieldParams& params() const { return params_; }

 private:
  int index(int i, int j) const { return j * (params_.resolution + 1) + i; }
  Vec3 point(int i, int j) const;
  float noise(float x, float z) const;

  HeightFieldParams params_;
  float cellX_, cellZ_;
  std::vector<float> heights_;
};

}  // namespace ws
