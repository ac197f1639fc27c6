#pragma once
// Where things live: the persistent data folder, the settings file, the logs, the content folders.
// The XDG variables count only when they hold an absolute path (a relative one is ignored, as
// the XDG rules say); without them the folders are under HOME. Nothing falls back to the
// current folder.
#include <filesystem>
#include <string>

namespace ws {

class Paths {
 public:
  // $XDG_DATA_HOME/wildscope, or ~/.local/share/wildscope; `override` wins when not empty.
  // Throws NoHomeError when there is neither (HOME unset).
  static std::filesystem::path dataDir(const std::string& override = "");
  // The log and the event log: $XDG_STATE_HOME/wildscope, or ~/.local/state/wildscope; a data
  // folder given (`override`) keeps them itself. Throws NoHomeError like dataDir().
  static std::filesystem::path stateDir(const std::string& override = "");
  // $XDG_CONFIG_HOME/wildscope/settings.json, or ~/.config/wildscope/settings.json; empty when
  // there is neither (no settings file is read then).
  static std::filesystem::path settingsFile();
  // The authored content folder: WILDSCOPE_ASSETS; else, for an installed game, ../share/wildscope/
  // assets beside the executable; else the build's own location.
  static std::filesystem::path assetsDir();
  // Content made by the build's generators (sounds, icons), found the same way.
  static std::filesystem::path generatedDir();
  // Files the game makes for itself to start faster (baked navigation meshes): beside the
  // generated content in a build, $XDG_CACHE_HOME/wildscope (~/.cache) for an installed game;
  // empty when an installed game has neither.
  static std::filesystem::path cacheDir();
  // <the executable's folder>/../share/wildscope when it exists (an installed game), else empty.
  static std::filesystem::path installedShareDir();
};

}  // namespace ws
