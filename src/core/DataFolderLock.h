#pragma once
// One copy of the game writes a data folder at a time: an advisory lock on the folder itself,
// held for as long as this object lives. A second copy finds it taken and stays away.
#include <filesystem>
#include <memory>
#include <string>

namespace ws {

class DataFolderLock {
 public:
  enum class Outcome { Held, TakenByAnother, NotLockable };
  // Locks `folder` (made when missing). NotLockable (a folder that cannot be made or opened)
  // leaves the game to find out it cannot save; `problem` says why.
  static Outcome take(const std::filesystem::path& folder, std::unique_ptr<DataFolderLock>& lock,
                      std::string* problem = nullptr);

  explicit DataFolderLock(int fd) : fd_(fd) {}
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  int fd_;
};

}  // namespace ws
