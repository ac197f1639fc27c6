#pragma once
// The wildscope executable running beside the test, as a user starts it: its output goes to a
// file the test reads while it runs, which is how the test knows what the game has done.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ws::test {

class GameProcess {
 public:
  // Starts the game with `args`, with `environment` ("NAME=value") added to the test's own.
  GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment);
  ~GameProcess();  // a game still running is killed
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  static std::filesystem::path executable();

  std::string output() const;
  // How many lines of the output contain `text`.
  int count(const std::string& text) const;
  // Waits until `text` has appeared `times` times in the output; false after `seconds` or
  // when the game has ended.
  bool waitFor(const std::string& text, double seconds, int times = 1);
  // Waits for the game to end: its exit status, or -1 when it is still running after `seconds`
  // or ended by a signal.
  int waitExit(double seconds);
  bool running();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  bool ended_ = false;
  std::filesystem::path outFile_;
};

}  // namespace ws::test
