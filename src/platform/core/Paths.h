#pragma once
// Where things live: the persistent data folder, the settings file, the content folders.
#include <filesystem>
#include <string>

namespace ws {

class Paths {
 public:
  // $XDG_DATA_HOME/wildscope, or ~/.local/share/wildscope; `override` wins when not empty.
  static std::filesystem::path dataDir(const std::string& override = "");
  // $XDG_CONFIG_HOME/wildscope/settings.json, or ~/.config/wildscope/settings.json.
  static std::filesystem::path settingsFile();
  // The authored content folder (WILDSCOPE_ASSETS overrides the built-in location).
  static std::filesystem::path assetsDir();
  // Content made by the build's generators (sounds, icons).
  static std::filesystem::path generatedDir();
};

}  // namespace ws
