#pragma once
// settings.json: every key optional with a default. Modules declare their keys with defaults;
// a key in the file that nobody declared is reported once and ignored.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Files.h"

namespace ws {

class Settings {
 public:
  Settings() = default;
  // A settings file is a few lines; anything past this is not read.
  static constexpr size_t kMaxFileBytes = 1 << 20;
  // Reads `path` if it exists. The file is optional: one that cannot be read or parsed gives one
  // warning naming the file (and line) and every key keeps its default; the file is left as it is.
  void load(const std::filesystem::path& path);
  void loadFromJson(const Json& values, const std::string& source);

  void declare(const std::string& key, Json defaultValue);
  // A key the program sets for itself (set()): a file naming it is reported as having an
  // unknown key, and its value there is not taken.
  void declareInternal(const std::string& key, Json defaultValue);
  void set(const std::string& key, Json value);

  std::string getString(const std::string& key) const;
  double getNumber(const std::string& key) const;
  bool getBool(const std::string& key) const;
  Json get(const std::string& key) const;
  // The value as the file (or set()) gave it, whatever its kind; null when there is none.
  Json stored(const std::string& key) const;
  // Every value given by the file or by set(), as it stands now (after any correction the game
  // made with set()).
  const Json& values() const { return values_; }
  // Logs one warning per undeclared key found in the file.
  void reportUnknownKeys();

  // The file load() was given (whether or not it existed); empty when none was.
  const std::filesystem::path& file() const { return file_; }
  // Writes `keys` with their values in force into the file, keeping every other key of the
  // file as it stands. A file that cannot be written is reported once; false then.
  bool write(const std::vector<std::string>& keys);

 private:
  Json defaults_ = Json::object();
  Json values_ = Json::object();
  std::string source_;
  std::set<std::string> reported_;
  std::set<std::string> internal_;
  std::set<std::string> refused_;
  mutable std::set<std::string> wrongTypeReported_;
  std::filesystem::path file_;
  bool writeFailureReported_ = false;
};

}  // namespace ws
