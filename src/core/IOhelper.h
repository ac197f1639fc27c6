#pragma once
// Reading and writing the profile file "Data" in the save folder.
#include <filesystem>
#include <string>

#include "core/PlayerInfo.h"

namespace ws {

class IOhelper {
 public:
  struct ReadResult {
    enum class Kind { Loaded, Missing, Unreadable };
    Kind kind = Kind::Missing;
    PlayerInfo data;
    std::string problem;  // why it is unreadable
  };

  // A regular file (a folder of that name is not one).
  static bool GetIsFileExists(const std::filesystem::path& fileName);
  static bool CreateDiretore(const std::filesystem::path& filename, std::string* error = nullptr);
  // Writes the text as UTF-8 without a byte-order mark, atomically: a crash leaves the old file.
  static bool CreateFile(const std::filesystem::path& fileName, const std::string& content,
                         std::string* error = nullptr);
  // Compact JSON → enciphered Base64 (or the JSON itself if enciphering fails) → path + "/Data".
  static bool SetData(const std::filesystem::path& path, const PlayerInfo& data, std::string* error = nullptr);
  // path + "/Data" → deciphered (or, if that fails, the text as it stands) → the profile.
  static ReadResult GteData(const std::filesystem::path& path);

  static std::filesystem::path DataFile(const std::filesystem::path& path);
};

}  // namespace ws
