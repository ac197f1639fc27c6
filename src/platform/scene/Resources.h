#pragma once
// Content by resource path: "AssetsBundle/Data" → the data tables, "Npc/Deer" → an animal
// template, "Icon/Deer" → a sprite. Paths map to assets/Resources/ (authored) and
// generated/Resources/ (made by the build's generators); the first that has the file wins.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Files.h"

namespace ws {

class Engine;
class Template;

class Resources {
 public:
  explicit Resources(Engine& engine);

  void addRoot(const std::filesystem::path& dir);
  const std::vector<std::filesystem::path>& roots() const { return roots_; }
  // The file for `path` with the first extension that exists, or an empty path.
  std::filesystem::path find(const std::string& path, const std::vector<std::string>& extensions) const;
  // Like find(), but a missing resource throws ContentError naming the path and files looked for.
  std::filesystem::path require(const std::string& path, const std::vector<std::string>& extensions) const;

  std::shared_ptr<Template> loadTemplate(const std::string& path);
  Json loadJson(const std::string& path);

  // A per-engine cache for resource kinds of other modules (sprites, clips, meshes).
  template <class T>
  std::shared_ptr<T> cached(const std::string& key, const std::function<std::shared_ptr<T>()>& make) {
    auto it = cache_.find(key);
    if (it != cache_.end()) return std::static_pointer_cast<T>(it->second);
    auto made = make();
    cache_[key] = made;
    return made;
  }
  void clearCache() { cache_.clear(); templates_.clear(); }

 private:
  Engine& engine_;
  std::vector<std::filesystem::path> roots_;
  std::map<std::string, std::shared_ptr<Template>> templates_;
  std::map<std::string, std::shared_ptr<void>> cache_;
};

}  // namespace ws
