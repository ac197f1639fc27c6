#pragma once
// A one-line progress bar of a long run on the terminal: work done, its rate and the time left.
// It shows nothing when the error stream is not a terminal (a pipe, a file, a test).
#include <chrono>
#include <string>

namespace ws {

class ProgressBar {
 public:
  ProgressBar(int total, std::string unit);
  void update(int done);
  // Clears the line (when one was drawn).
  void finish();
  static std::string line(int done, int total, double seconds, const std::string& unit);

 private:
  int total_;
  std::string unit_;
  bool shown_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point drawn_{};
};

}  // namespace ws
