/*
 * Reads the settings behind Constant; with no engine, SavePaht passes Paths::dataDir an empty
 * string and DussecretKey returns the default.
 */
#include "core/Constant.h"

#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/scene/Engine.h"

namespace ws {

void Constant::DeclareSettings(Settings& settings) { settings.declare(kSaveKeySetting, kDefaultSaveKey); }

std::filesystem::path Constant::SavePaht() {
  std::string dir = Engine::exists() ? Engine::get().settings().getString(kDataDirSetting) : std::string();
  return Paths::dataDir(dir);
}

std::string Constant::DussecretKey() {
  if (!Engine::exists()) return kDefaultSaveKey;
  Settings& settings = Engine::get().settings();
  // Fetched as raw Json so that a value that is not a string, such as a number, yields the
  // default.
  Json key = settings.get(kSaveKeySetting);
  return key.is_string() ? key.get<std::string>() : std::string(kDefaultSaveKey);
}

}  // namespace ws
