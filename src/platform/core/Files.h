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
  // Deepest nesting of arrays and objects any JSON text may have: deeper text is refused
  // before it is parsed (printing or freeing such a value would run out of stack).
  static constexpr int kMaxJsonDepth = 128;

  // The most any file of the game's (a scene, a texture, a font, a replay) may hold.
  static constexpr size_t kMaxFileBytes = 256u << 20;

  // The whole of a regular file of at most kMaxFileBytes (see readRegularFile); nullopt otherwise.
  static std::optional<std::string> readText(const std::filesystem::path& path);
  // Reads a regular file of at most `maxBytes` without ever blocking (a FIFO or a device is
  // refused, not opened for reading); nullopt with `problem` saying why otherwise.
  static std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t maxBytes,
                                                    std::string* problem);
  // Writes a new file of a unique name in the folder of `path` (never following or reusing what
  // is there), flushes it to disk, renames it over `path` and flushes the folder. Returns false
  // (and leaves the old file) when anything fails; `error` says what.
  static bool writeAtomic(const std::filesystem::path& path, const std::string& content,
                          std::string* error = nullptr);
  // Moves `from` to `to` only when nothing is at `to`; false (with errno set) otherwise.
  static bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
  // True when no array or object in `text` nests deeper than `maxDepth` (strings are skipped).
  static bool nestingWithin(const std::string& text, int maxDepth);
  // Parses a JSON file; throws ContentError naming the file and line on malformed text, and
  // saying why when it cannot be read (missing, not a regular file, too large).
  static Json readJson(const std::filesystem::path& path);
  static Json parseJson(const std::string& text, const std::string& fileName);
};

}  // namespace ws
