/*
 * Resolves folders from environment variables first, then from an installed layout beside the
 * executable, then from build-time or relative defaults. installedShareDir() decides between
 * installed and build behaviour for the content and cache folders. Nothing here creates a folder.
 */
#include "platform/core/Paths.h"

#include <cstdlib>

namespace ws {

namespace {
std::filesystem::path home() {
  const char* h = std::getenv("HOME");
  return h && *h ? std::filesystem::path(h) : std::filesystem::path(".");
}
// A variable that is set but empty counts as unset.
std::filesystem::path xdg(const char* var, const char* fallback) {
  const char* v = std::getenv(var);
  if (v && *v) return v;
  return home() / fallback;
}
}  // namespace

std::filesystem::path Paths::dataDir(const std::string& override) {
  if (!override.empty()) return override;
  return xdg("XDG_DATA_HOME", ".local/share") / "wildscope";
}

std::filesystem::path Paths::settingsFile() {
  return xdg("XDG_CONFIG_HOME", ".config") / "wildscope" / "settings.json";
}

std::filesystem::path Paths::installedShareDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  // For /usr/bin/game this gives /usr/share/wildscope. It counts as installed only if it holds an
  // assets folder; a failed link read or check yields an empty path.
  const std::filesystem::path share = exe.parent_path().parent_path() / "share" / "wildscope";
  return std::filesystem::is_directory(share / "assets", ec) ? share : std::filesystem::path();
}

std::filesystem::path Paths::cacheDir() {
  // In a build the cache follows generatedDir(), including its WILDSCOPE_GENERATED override.
  if (installedShareDir().empty()) return generatedDir();
  return xdg("XDG_CACHE_HOME", ".cache") / "wildscope";
}

std::filesystem::path Paths::assetsDir() {
  const char* v = std::getenv("WILDSCOPE_ASSETS");
  if (v && *v) return v;
  if (std::filesystem::path share = installedShareDir(); !share.empty()) return share / "assets";
#ifdef WS_ASSETS_DIR
  return WS_ASSETS_DIR;
#else
  return "assets";
#endif
}

std::filesystem::path Paths::generatedDir() {
  const char* v = std::getenv("WILDSCOPE_GENERATED");
  if (v && *v) return v;
  if (std::filesystem::path share = installedShareDir(); !share.empty()) return share / "generated";
#ifdef WS_GENERATED_DIR
  return WS_GENERATED_DIR;
#else
  return "generated";
#endif
}

}  // namespace ws
