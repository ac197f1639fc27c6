/*
 * Merges the triangles of the enabled sources in the loaded scenes into one geometry, then bakes
 * it directly or through a cache folder. Sources are read anew on each call, so a bake sees the
 * scene as it is then.
 */
#include "platform/nav/NavMeshBaker.h"

#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/scene/Engine.h"

namespace ws {

NavGeometry NavMeshBaker::collect() const {
  NavGeometry geometry;
  for (NavMeshSource* source : engine_.findObjectsOfType<NavMeshSource>())
    if (source->enabled()) source->collect(geometry);
  return geometry;
}

std::shared_ptr<NavMeshData> NavMeshBaker::bake(const NavBakeSettings& settings,
                                                const std::filesystem::path& cacheFolder) const {
  const NavGeometry geometry = collect();
  if (geometry.empty()) throw std::invalid_argument("no NavMeshSource geometry in the loaded scenes");
  // An empty path, the default, means no cache file is read or written.
  if (cacheFolder.empty()) return NavMeshData::bake(geometry, settings);
  return NavMeshCache(cacheFolder).bakeOrLoad(geometry, settings);
}

}  // namespace ws
