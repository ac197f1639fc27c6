#pragma once
// Writes a replay file as it happens: the start line, then a line for each frame that had input
// (or a step of its own), then the outcome. Each line is flushed, so a run that crashes still
// leaves every frame before the crash.
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/Replay.h"

namespace ws {

class ReplayWriter {
 public:
  // False (with `why`) when the file cannot be made.
  bool open(const std::filesystem::path& file, const Replay::Start& start, std::string* why);
  bool isOpen() const { return out_.is_open(); }
  void frame(int number, float dt, const std::vector<InputEvent>& events);
  void finish(const Replay::Outcome& outcome);

  static Json eventJson(const InputEvent& e);

 private:
  std::ofstream out_;
  float dt_ = 0;
};

}  // namespace ws
