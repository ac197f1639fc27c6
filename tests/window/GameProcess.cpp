/*
 * Starts the game as a child process with its output sent to a temporary file, and lets a test
 * poll that file and the child's state. The constructor forks and execs; the waiting methods
 * re-read the file or call running(), which also collects the exit status that waitExit() hands
 * back.
 */
#include "window/GameProcess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "platform/core/Files.h"

namespace ws::test {

namespace {

using Clock = std::chrono::steady_clock;

// One file per game: ctest runs test processes side by side, and a test may run several games.
std::filesystem::path outputFileFor(const void* game) {
  return std::filesystem::temp_directory_path() /
         ("wildscope-game-out-" + std::to_string(getpid()) + "-" +
          std::to_string(reinterpret_cast<uintptr_t>(game)) + ".txt");
}

}  // namespace

std::filesystem::path GameProcess::executable() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "wildscope";
}

GameProcess::GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment)
    : outFile_(outputFileFor(this)) {
  std::string exe = executable().string();
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // the game goes with the test, however it ends
    if (!std::freopen(outFile_.c_str(), "w", stdout)) _exit(126);
    dup2(fileno(stdout), fileno(stderr));
    // putenv keeps the pointer instead of copying, so the strings must live until execv, as the
    // caller's vector does.
    for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
    std::vector<std::string> copy = args;
    std::vector<char*> argv{exe.data()};
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
    // from the test.
    _exit(127);
  }
}

GameProcess::~GameProcess() {
  if (running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove(outFile_, ignored);
}

std::string GameProcess::output() const { return Files::readText(outFile_).value_or(""); }

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int GameProcess::count(const std::string& text) const {
  std::istringstream in(output());
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

bool GameProcess::waitFor(const std::string& text, double seconds, int times) {
  auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    if (count(text) >= times) return true;
    // Counts again, since the game may have written its last lines between the count above and its
    // exit.
    if (!running()) return count(text) >= times;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool GameProcess::running() {
  if (ended_ || pid_ <= 0) return false;
  int status = 0;
  // WNOHANG yields 0 while the child runs. Once it returns the pid the child is reaped, so ended_
  // stops later calls from waiting on or killing that pid.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  ended_ = true;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

int GameProcess::waitExit(double seconds) {
  auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (running() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // -1 stands for both a timeout and death by a signal.
  return running() ? -1 : status_;
}

}  // namespace ws::test
