/*
 * Turns resource paths into files by trying an ordered list of roots, and builds templates and
 * JSON documents from what it finds. loadTemplate keeps finished templates by path, so repeated
 * calls share one tree until clearCache, while loadJson reads its file again on each call. Both go
 * through require, so a missing file throws instead of giving an empty result.
 */
#include "platform/scene/Resources.h"

#include "platform/core/ContentError.h"
#include "platform/core/Paths.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"

namespace ws {

Resources::Resources(Engine& engine) : engine_(engine) {
  addRoot(Paths::assetsDir() / "Resources");
  addRoot(Paths::generatedDir() / "Resources");
}

void Resources::addRoot(const std::filesystem::path& dir) { roots_.push_back(dir); }

std::filesystem::path Resources::find(const std::string& path, const std::vector<std::string>& extensions) const {
  // Resource paths never leave their roots.
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') return {};
  // Roots are the outer loop, so an earlier root wins even with its last extension over a later
  // root with its first.
  for (const auto& root : roots_)
    for (const auto& ext : extensions) {
      std::filesystem::path p = root / (path + ext);
      if (std::filesystem::is_regular_file(p)) return p;
    }
  return {};
}

std::filesystem::path Resources::require(const std::string& path, const std::vector<std::string>& extensions) const {
  auto found = find(path, extensions);
  if (!found.empty()) return found;
  std::string looked;
  for (const auto& root : roots_)
    for (const auto& ext : extensions) looked += (looked.empty() ? "" : ", ") + (root / (path + ext)).string();
  throw ContentError(path, "", "an existing resource (looked for " + looked + ")");
}

std::shared_ptr<Template> Resources::loadTemplate(const std::string& path) {
  auto it = templates_.find(path);
  if (it != templates_.end()) {
    // A null entry means this path is still being built further up the call stack.
    if (!it->second) throw ContentError(path, "", "a template that does not include itself");
    return it->second;
  }
  auto file = require(path, {".json"});
  templates_[path] = nullptr;  // marks "being loaded" to catch self-inclusion
  try {
    Json doc = Files::readJson(file);
    SceneLoader loader(engine_);
    auto root = loader.buildTemplate(doc, file.string());
    auto tpl = std::make_shared<Template>(path, std::move(root));
    templates_[path] = tpl;
    return tpl;
  } catch (...) {
    // Drop the null marker, or the next call would report self-inclusion instead of the real
    // error.
    templates_.erase(path);
    throw;
  }
}

Json Resources::loadJson(const std::string& path) { return Files::readJson(require(path, {".json"})); }

}  // namespace ws
