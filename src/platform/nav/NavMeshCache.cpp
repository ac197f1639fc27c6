/*
 * Keeps baked meshes on disk under a key made from geometry and settings. bakeOrLoad computes the
 * key, tries load, and on a miss bakes and stores. Cache trouble is logged and costs only a new
 * bake, while an exception from the bake itself reaches the caller.
 */
#include "platform/nav/NavMeshCache.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace ws {

std::filesystem::path NavMeshCache::fileFor(uint64_t key) const {
  char name[40];
  // Sixteen digits with leading zeros: key 0x2a gives navmesh-000000000000002a.bin, 29 bytes with
  // the terminator.
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return folder_ / name;
}

std::shared_ptr<NavMeshData> NavMeshCache::load(uint64_t key) const {
  const std::filesystem::path file = fileFor(key);
  std::error_code ec;
  // The error_code overload does not throw; a failed lookup counts as no file.
  if (!std::filesystem::exists(file, ec)) return nullptr;
  const auto started = std::chrono::steady_clock::now();
  std::optional<std::string> bytes = Files::readText(file);
  if (!bytes) {
    logWarning("navigation cache {}: cannot be read, baking anew", file.string());
    return nullptr;
  }
  std::string error;
  std::shared_ptr<NavMeshData> mesh = NavMeshData::deserialize(*bytes, &error);
  if (!mesh) {
    logWarning("navigation cache {}: {}, baking anew", file.string(), error);
    return nullptr;
  }
  // The name alone proves nothing, as a file can be copied or renamed; the key stored in the mesh
  // must match too.
  if (mesh->sourceHash() != key) {
    logWarning("navigation cache {}: made from other input, baking anew", file.string());
    return nullptr;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  logInfo("navigation mesh loaded from cache {}: {} tiles, {} polygons in {:.1f} ms", file.string(),
          mesh->tileCount(), mesh->polygonCount(), ms);
  return mesh;
}

bool NavMeshCache::store(const NavMeshData& mesh) const {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // A folder that already exists is no error, so ec is tested and not the return value.
  if (ec) {
    logWarning("navigation cache {}: cannot make the folder: {}", folder_.string(), ec.message());
    return false;
  }
  const std::filesystem::path file = fileFor(mesh.sourceHash());
  std::string error;
  if (!Files::writeAtomic(file, mesh.serialize(), &error)) {
    logWarning("navigation cache {}: cannot be written: {}", file.string(), error);
    return false;
  }
  return true;
}

std::shared_ptr<NavMeshData> NavMeshCache::bakeOrLoad(const NavGeometry& geometry,
                                                      const NavBakeSettings& settings) const {
  if (auto cached = load(geometry.hash(settings))) return cached;
  std::shared_ptr<NavMeshData> mesh = NavMeshData::bake(geometry, settings);
  // The result is ignored on purpose: a mesh that could not be stored is still good to use, and
  // the next run bakes again.
  store(*mesh);
  return mesh;
}

}  // namespace ws
