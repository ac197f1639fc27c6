#pragma once
// Runs the wildscope executable as a user does, for the command-line tests.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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
  int status = -1;  // -1: killed (by the time limit, or a crash)
  pid_t pid = 0;
  std::string out;
  std::string err;
};

// Runs the game with `args` (no shell: the arguments go as they are) and collects its output;
// `assets`, when given, is the content folder it reads; past `seconds` (when given) it is killed.
inline GameRun runGame(const std::vector<std::string>& args, const std::filesystem::path& assets = {},
                       int seconds = 0) {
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
  r.pid = pid;
  int status = 0;
  for (int waited = 0; waitpid(pid, &status, seconds > 0 ? WNOHANG : 0) == 0; ++waited) {
    if (waited >= seconds * 20) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    usleep(50000);
  }
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = Files::readText(outFile).value_or("");
  r.err = Files::readText(errFile).value_or("");
  std::error_code ignored;
  std::filesystem::remove(outFile, ignored);
  std::filesystem::remove(errFile, ignored);
  return r;
}

// Folders a run of process `pid` made for itself that are still there (it should leave none).
inline std::vector<std::filesystem::path> leftFolders(pid_t pid) {
  std::vector<std::filesystem::path> left;
  std::error_code ec;
  for (const char* base : {"/dev/shm", "/tmp"})
    for (const auto& e : std::filesystem::directory_iterator(base, ec)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("wildscope-", 0) == 0 && name.find("-" + std::to_string(pid) + "-") != std::string::npos)
        left.push_back(e.path());
    }
  return left;
}

}  // namespace ws::test
