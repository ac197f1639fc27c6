#pragma once
// Gathers the static geometry of the loaded scenes (every active, enabled NavMeshSource) and
// bakes it, through the cache when a folder is given.
#include <filesystem>
#include <memory>

#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshData.h"

namespace ws {

class Engine;

class NavMeshBaker {
 public:
  explicit NavMeshBaker(Engine& engine) : engine_(engine) {}

  NavGeometry collect() const;
  // Throws std::invalid_argument (bad settings, bad or no geometry) or std::runtime_error.
  std::shared_ptr<NavMeshData> bake(const NavBakeSettings& settings, const std::filesystem::path& cacheFolder = {}) const;

 private:
  Engine& engine_;
};

}  // namespace ws
