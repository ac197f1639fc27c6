#include "platform/core/Files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/ContentError.h"
#include "platform/core/FileSync.h"

namespace ws {

std::optional<std::string> Files::readText(const std::filesystem::path& path) {
  return readRegularFile(path, kMaxFileBytes, nullptr);
}

std::optional<std::string> Files::readRegularFile(const std::filesystem::path& path, size_t maxBytes,
                                                  std::string* problem) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  // Non-blocking open: a FIFO put in the file's place must not stop the game.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(std::string("cannot be opened: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail("larger than the " + std::to_string(maxBytes) + " bytes such a file may have");
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      return fail(std::string("cannot be read: ") + std::strerror(err));
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    // The file may grow while it is read.
    if (text.size() > maxBytes) {
      ::close(fd);
      return fail("larger than the " + std::to_string(maxBytes) + " bytes such a file may have");
    }
  }
  ::close(fd);
  return text;
}

namespace {
bool writeAll(int fd, const std::string& content) {
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// After a rename the folder's entry must reach the disk too, or a power loss can undo it.
bool syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}
}  // namespace

bool Files::writeAtomic(const std::filesystem::path& path, const std::string& content,
                        std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + " (" + path.string() + "): " + std::strerror(errno);
    return false;
  };
  // mkstemp makes a new file of its own name with O_EXCL: whatever lies in the folder (a link
  // planted under a temporary's name included) is never opened or followed.
  std::string tmp = path.string() + ".tmp-XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot create temporary file");
  auto discard = [&](const char* what) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = err;
    return fail(what);
  };
  if (::fchmod(fd, 0644) != 0) return discard("cannot set the temporary file's permissions");
  if (!writeAll(fd, content)) return discard("cannot write temporary file");
  if (::fsync(fd) != 0) return discard("cannot flush temporary file");
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return fail("cannot flush temporary file");
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    errno = err;
    return fail("cannot rename temporary file over");
  }
  if (!syncFolder(path.parent_path())) return fail("cannot flush the folder");
  FileSync::written();
  return true;
}

bool Files::renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __EMSCRIPTEN__
  // A browser page is one thread and the only writer of its files: a look before the rename is enough.
  if (::access(to.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
#else
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link fails on an existing name (files only).
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  return ::unlink(from.c_str()) == 0;
#endif
}

bool Files::nestingWithin(const std::string& text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

Json Files::parseJson(const std::string& text, const std::string& fileName) {
  if (!nestingWithin(text, kMaxJsonDepth))
    throw ContentError(fileName, "", "JSON nested at most " + std::to_string(kMaxJsonDepth) + " levels deep");
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Turn the byte offset into a line number for the message.
    size_t offset = std::min(e.byte, text.size());
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
      if (text[i] == '\n') ++line;
    throw ContentError(fileName, "line " + std::to_string(line), "valid JSON (" + std::string(e.what()) + ")");
  } catch (const Json::exception& e) {
    // A number too large for a double (1e400) is refused by the parser with an error of its own.
    throw ContentError(fileName, "", "valid JSON (" + std::string(e.what()) + ")");
  }
}

Json Files::readJson(const std::filesystem::path& path) {
  std::string problem;
  auto text = readRegularFile(path, kMaxFileBytes, &problem);
  if (!text) {
    std::error_code ec;
    const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    throw ContentError(path.string(), "", "a readable file (" + (missing ? std::string("not found") : problem) + ")");
  }
  return parseJson(*text, path.string());
}

}  // namespace ws
