#pragma once
// The seconds of play counted towards the online reward, kept in the data folder beside the
// profile ("PlayTime", the number as text) so that a restart does not lose what was played.
#include <filesystem>

namespace ws {

class PlayTimeFile {
 public:
  // The seconds kept in `folder`, or 0 when there are none (a damaged file is said in the log).
  static float Read(const std::filesystem::path& folder);
  // False (said in the log) when the file cannot be written.
  static bool Write(const std::filesystem::path& folder, float seconds);
  static std::filesystem::path FileIn(const std::filesystem::path& folder) { return folder / "PlayTime"; }

  // More than a year of play is not a count the game made.
  static constexpr float kMostSeconds = 366.0f * 24 * 3600;
};

}  // namespace ws
