/*
 * Works out the game's folders from the environment and from where the executable lies. The
 * player's folders come from xdg(), and the data and state folders throw when it finds none, while
 * the settings and cache paths come back empty. The content folders try their own variable, then
 * the installed share folder, then a place fixed at build time. Nothing is remembered or created
 * here: each call looks again.
 */
#include "platform/core/Paths.h"

#include <cstdlib>

#include "platform/core/NoHomeError.h"

namespace ws {

namespace {

std::filesystem::path absoluteVariable(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return {};
  std::filesystem::path p(v);
  return p.is_absolute() ? p : std::filesystem::path();
}

// $<var>, else $HOME/<fallback>; empty when neither is an absolute path.
std::filesystem::path xdg(const char* var, const char* fallback) {
  if (std::filesystem::path p = absoluteVariable(var); !p.empty()) return p;
  if (std::filesystem::path home = absoluteVariable("HOME"); !home.empty()) return home / fallback;
  return {};
}

std::filesystem::path requiredXdg(const char* var, const char* fallback) {
  std::filesystem::path p = xdg(var, fallback);
  if (p.empty()) throw NoHomeError(var);
  return p / "wildscope";
}

}  // namespace

std::filesystem::path Paths::dataDir(const std::string& override) {
  // An override is used as it stands: it may be relative, and no "wildscope" is added to it.
  if (!override.empty()) return override;
  return requiredXdg("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path Paths::stateDir(const std::string& override) {
  if (!override.empty()) return override;
  return requiredXdg("XDG_STATE_HOME", ".local/state");
}

std::filesystem::path Paths::settingsFile() {
  std::filesystem::path config = xdg("XDG_CONFIG_HOME", ".config");
  return config.empty() ? config : config / "wildscope" / "settings.json";
}

std::filesystem::path Paths::installedShareDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  // /usr/bin/game gives /usr/share/wildscope. The assets folder must be there too, so a build run
  // from its own tree does not count as installed.
  const std::filesystem::path share = exe.parent_path().parent_path() / "share" / "wildscope";
  return std::filesystem::is_directory(share / "assets", ec) ? share : std::filesystem::path();
}

std::filesystem::path Paths::cacheDir() {
  // Without an installed share folder the cache follows generatedDir(), WILDSCOPE_GENERATED
  // included; an installed game's cache ignores that variable.
  if (installedShareDir().empty()) return generatedDir();
  std::filesystem::path cache = xdg("XDG_CACHE_HOME", ".cache");
  return cache.empty() ? cache : cache / "wildscope";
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
