#pragma once
// Runs the wildscope executable as a user does, for the command-line tests.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Files.h"

namespace ws::test {

inline std::filesystem::path executable() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "wildscope";
}

struct GameRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the game with `args` (no shell: the arguments go as they are) and collects its output;
// `assets`, when given, is the content folder it reads.
inline GameRun runGame(const std::vector<std::string>& args, const std::filesystem::path& assets = {}) {
  // One file per test process: ctest runs the cases side by side.
  const std::string stem =
      (std::filesystem::path(testing::TempDir()) / ("wildscope-cli-" + std::to_string(::getpid()))).string();
  const std::string outFile = stem + ".out", errFile = stem + ".err";
  pid_t pid = fork();
  if (pid == 0) {
    FILE* f = std::freopen(outFile.c_str(), "w", stdout);
    FILE* g = std::freopen(errFile.c_str(), "w", stderr);
    (void)f;
    (void)g;
    if (!assets.empty()) setenv("WILDSCOPE_ASSETS", assets.c_str(), 1);
    std::vector<char*> argv;
    std::string exe = executable().string();
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  GameRun r;
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = Files::readText(outFile).value_or("");
  r.err = Files::readText(errFile).value_or("");
  std::error_code ignored;
  std::filesystem::remove(outFile, ignored);
  std::filesystem::remove(errFile, ignored);
  return r;
}

}  // namespace ws::test
