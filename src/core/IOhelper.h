#pragma once
// Reading and writing the profile file "Data" in the save folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerInfo.h"

namespace ws {

class IOhelper {
 public:
  struct ReadResult {
    enum class Kind { Loaded, Missing, Unreadable };
    Kind kind = Kind::Missing;
    PlayerInfo data;
    std::string problem;  // why it is unreadable
    bool enciphered = true;  // false: the file held the profile's JSON as it stands
    std::vector<std::string> repairs;  // fields brought back within the game's limits
  };

  // A profile file is a few hundred bytes; anything past this is not one and is not read.
  static constexpr size_t kMaxProfileBytes = 1 << 20;

  // A regular file (a folder of that name is not one).
  static bool GetIsFileExists(const std::filesystem::path& fileName);
  static bool CreateDiretore(const std::filesystem::path& filename, std::string* error = nullptr);
  // Writes the text as UTF-8 without a byte-order mark, atomically: a crash leaves the old file.
  static bool CreateFile(const std::filesystem::path& fileName, const std::string& content,
                         std::string* error = nullptr);
  // Compact JSON → enciphered Base64 (or the JSON itself if enciphering fails) → path + "/Data".
  static bool SetData(const std::filesystem::path& path, const PlayerInfo& data, std::string* error = nullptr);
  // path + "/Data" → deciphered (or, if that fails, the text as it stands) → the profile,
  // brought within the limits of the game's tables.
  static ReadResult GteData(const std::filesystem::path& path);
  // Moves `file` to `file` + `suffix` (then -2, -3, ...), never over an existing name; the name
  // it was kept under, or nullopt with `error` saying why.
  static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, const std::string& suffix,
                                                        std::string* error);

  static std::filesystem::path DataFile(const std::filesystem::path& path);
};

}  // namespace ws
