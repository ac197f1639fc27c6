#pragma once
// File helpers: whole-file reads, atomic writes, JSON with errors that name the file and line.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ws {

using Json = nlohmann::ordered_json;

class Files {
 public:
  static std::optional<std::string> readText(const std::filesystem::path& path);
  // Writes to a temporary file beside `path`, flushes it to disk and renames it over `path`.
  // Returns false (and leaves the old file) when anything fails; `error` says what.
  static bool writeAtomic(const std::filesystem::path& path, const std::string& content,
                          std::string* error = nullptr);
  // Parses a JSON file; throws ContentError naming the file and line on malformed text,
  // and "file not found" when it is missing.
  static Json readJson(const std::filesystem::path& path);
  static Json parseJson(const std::string& text, const std::string& fileName);
};

}  // namespace ws
