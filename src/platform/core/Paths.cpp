#include "platform/core/Paths.h"

#include <cstdlib>

namespace ws {

namespace {
std::filesystem::path home() {
  const char* h = std::getenv("HOME");
  return h && *h ? std::filesystem::path(h) : std::filesystem::path(".");
}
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

std::filesystem::path Paths::assetsDir() {
  const char* v = std::getenv("WILDSCOPE_ASSETS");
  if (v && *v) return v;
#ifdef WS_ASSETS_DIR
  return WS_ASSETS_DIR;
#else
  return "assets";
#endif
}

std::filesystem::path Paths::generatedDir() {
  const char* v = std::getenv("WILDSCOPE_GENERATED");
  if (v && *v) return v;
#ifdef WS_GENERATED_DIR
  return WS_GENERATED_DIR;
#else
  return "generated";
#endif
}

}  // namespace ws
