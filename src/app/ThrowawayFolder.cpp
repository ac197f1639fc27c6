#include "app/ThrowawayFolder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <random>
#include <system_error>

namespace ws {

std::filesystem::path ThrowawayFolder::base() {
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                       : std::filesystem::temp_directory_path();
}

ThrowawayFolder::ThrowawayFolder(const std::string& prefix) {
  std::random_device random;
  const std::string stem = prefix + std::to_string(::getpid()) + "-";
  for (;;) {
    std::error_code ec;
    std::filesystem::path dir = base() / (stem + std::to_string(random()));
    if (std::filesystem::create_directory(dir, ec)) {
      path_ = dir;
      break;
    }
    if (ec) throw std::filesystem::filesystem_error("a folder for the run cannot be made", dir, ec);
  }
  startWatcher();
}

ThrowawayFolder::~ThrowawayFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  if (toWatcher_ >= 0) ::close(toWatcher_);
  if (watcher_ > 0) ::waitpid(watcher_, nullptr, 0);
}

void ThrowawayFolder::startWatcher() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;  // no watcher: only a kill would leave the folder
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return;
  }
  if (child == 0) {
    // The watcher outlives a Ctrl-C or a terminal closing, which the game itself answers by
    // quitting; it holds nothing of the game's but the pipe's reading end.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    ::dup2(ends[0], 3);
    ::close_range(4, ~0u, 0);
    char byte;
    for (;;) {
      const ssize_t n = ::read(3, &byte, 1);
      if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    ::_exit(0);
  }
  ::close(ends[0]);
  toWatcher_ = ends[1];
  watcher_ = child;
}

}  // namespace ws
