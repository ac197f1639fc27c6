#pragma once
// A baked navigation mesh: Detour tiles over the walkable ground, with the settings it was baked
// with and the key of the input it was baked from. Serialises to bytes for the bake cache.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavGeometry.h"

class dtNavMesh;

namespace ws {

class NavMeshData {
 public:
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Bakes `geometry` (its tiles on several threads) and logs how long it took. Throws
  // std::invalid_argument on bad settings or empty geometry, std::runtime_error when Recast fails.
  static std::shared_ptr<NavMeshData> bake(const NavGeometry& geometry, const NavBakeSettings& settings);
  // Reads what serialize() wrote; nullptr (and `error` says why) when the bytes are not a whole,
  // unaltered navigation mesh.
  static std::shared_ptr<NavMeshData> deserialize(const std::string& bytes, std::string* error = nullptr);
  std::string serialize() const;

  dtNavMesh& mesh() const { return *mesh_; }
  const NavBakeSettings& settings() const { return settings_; }
  uint64_t sourceHash() const { return sourceHash_; }
  int tileCount() const { return tileCount_; }
  int polygonCount() const { return polygonCount_; }
  double bakeMilliseconds() const { return bakeMilliseconds_; }
  // A box holding every walkable point: tight across, loose (the tiles' height range) up and down.
  Vec3 boundsMin() const { return boundsMin_; }
  Vec3 boundsMax() const { return boundsMax_; }

 private:
  NavMeshData() = default;
  bool addTile(const unsigned char* data, int size, std::string* error);

  struct MeshFree {
    void operator()(dtNavMesh* m) const;
  };
  std::unique_ptr<dtNavMesh, MeshFree> mesh_;
  NavBakeSettings settings_;
  uint64_t sourceHash_ = 0;
  int tileCount_ = 0;
  int polygonCount_ = 0;
  double bakeMilliseconds_ = 0;
  Vec3 boundsMin_{0}, boundsMax_{0};
};

}  // namespace ws
