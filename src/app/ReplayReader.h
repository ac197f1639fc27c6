#pragma once
// Reads a replay file written by ReplayWriter. Anything it cannot use (another version, a line
// that is not what belongs there) is a ReplayError naming the file and the line.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/Replay.h"

namespace ws {

class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ReplayReader {
 public:
  static Replay read(const std::filesystem::path& file);
  static Replay parse(const std::string& text, const std::string& name);

 private:
  static void readStart(const Json& j, Replay& r);
  static void readFrame(const Json& j, Replay& r, int& lastFrame);
  static void readOutcome(const Json& j, Replay& r);
  static void checkLength(const Replay& r, int lastFrame);
  static InputEvent readEvent(const Json& j);
};

}  // namespace ws
