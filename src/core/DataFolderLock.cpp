/*
 * Opens the folder itself and takes a non-blocking exclusive flock on the descriptor; the lock
 * object owns that descriptor, and closing it in the destructor releases the lock.
 */
#include "core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace ws {

DataFolderLock::Outcome DataFolderLock::take(const std::filesystem::path& folder, std::unique_ptr<DataFolderLock>& lock,
                                             std::string* problem) {
  std::error_code ec;
  // The error code is not read: a folder that could not be made fails in open below, which
  // supplies the reason.
  std::filesystem::create_directories(folder, ec);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (problem) *problem = std::strerror(errno);
    return Outcome::NotLockable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Outcome::TakenByAnother;
    if (problem) *problem = std::strerror(err);
    return Outcome::NotLockable;
  }
  lock = std::make_unique<DataFolderLock>(fd);
  return Outcome::Held;
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace ws
