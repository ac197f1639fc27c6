#pragma once
// The statuses the game exits with; the README lists them for scripts that run the game.
namespace ws {

struct ExitStatus {
  static constexpr int kOk = 0;
  // What was asked did not happen: a hunt left unfinished, a profile that cannot be read, a
  // picture or file that could not be written.
  static constexpr int kFailed = 1;
  static constexpr int kContentBroken = 2;     // the game's own files cannot be used
  static constexpr int kDataFolderInUse = 3;   // another copy of the game holds the data folder
  static constexpr int kUsage = 64;            // the command line is wrong
};

}  // namespace ws
