#pragma once
// A folder that belongs to one run of the game (a replay's profile, a demo hunt's) and is gone
// when the run ends, however it ends: this object removes it when it goes, and a small watcher
// process removes it when the game is killed before that.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace ws {

class ThrowawayFolder {
 public:
  // Makes a new folder named `prefix` + the process id + a random part, in memory where the
  // system has a place for that. Make it before the engine starts any thread: the watcher is a
  // copy of this process.
  explicit ThrowawayFolder(const std::string& prefix);
  ~ThrowawayFolder();
  ThrowawayFolder(const ThrowawayFolder&) = delete;
  ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Where such folders are made.
  static std::filesystem::path base();

 private:
  void startWatcher();

  std::filesystem::path path_;
  int toWatcher_ = -1;  // the watcher removes the folder once this pipe closes
  pid_t watcher_ = -1;
};

}  // namespace ws
