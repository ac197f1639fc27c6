#pragma once
// Baked meshes kept in a folder, one file per input: the file name is the input's key, so a
// changed scene bakes anew and an unchanged one loads in a moment.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/nav/NavMeshData.h"

namespace ws {

class NavMeshCache {
 public:
  explicit NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // "navmesh-<key in hex>.bin" inside the folder.
  std::filesystem::path fileFor(uint64_t key) const;
  // The cached mesh for `key`; nullptr when there is none or it cannot be used (logged).
  std::shared_ptr<NavMeshData> load(uint64_t key) const;
  // Writes atomically; false (logged) when the folder or file cannot be written.
  bool store(const NavMeshData& mesh) const;
  // The cached mesh of this input, or a fresh bake that is then stored.
  std::shared_ptr<NavMeshData> bakeOrLoad(const NavGeometry& geometry, const NavBakeSettings& settings) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace ws
