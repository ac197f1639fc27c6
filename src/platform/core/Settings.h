#pragma once
// settings.json: every key optional with a default. Modules declare their keys with defaults;
// a key in the file that nobody declared is reported once and ignored.
#include <filesystem>
#include <set>
#include <string>

#include "platform/core/Files.h"

namespace ws {

class Settings {
 public:
  Settings() = default;
  // Reads `path` if it exists; a malformed file throws ContentError naming the file and line.
  void load(const std::filesystem::path& path);
  void loadFromJson(const Json& values, const std::string& source);

  void declare(const std::string& key, Json defaultValue);
  void set(const std::string& key, Json value);

  std::string getString(const std::string& key) const;
  double getNumber(const std::string& key) const;
  bool getBool(const std::string& key) const;
  Json get(const std::string& key) const;
  // Logs one warning per undeclared key found in the file.
  void reportUnknownKeys();

 private:
  Json defaults_ = Json::object();
  Json values_ = Json::object();
  std::string source_;
  std::set<std::string> reported_;
};

}  // namespace ws
