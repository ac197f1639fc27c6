#include "platform/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/ContentError.h"

namespace ws {

std::optional<std::string> Files::readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Files::writeAtomic(const std::filesystem::path& path, const std::string& content,
                        std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + " (" + path.string() + "): " + std::strerror(errno);
    return false;
  };
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create temporary file");
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail("cannot write temporary file");
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return fail("cannot flush temporary file");
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return fail("cannot rename temporary file over");
  }
  return true;
}

Json Files::parseJson(const std::string& text, const std::string& fileName) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Turn the byte offset into a line number for the message.
    size_t offset = std::min(e.byte, text.size());
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
      if (text[i] == '\n') ++line;
    throw ContentError(fileName, "line " + std::to_string(line), "valid JSON (" + std::string(e.what()) + ")");
  }
}

Json Files::readJson(const std::filesystem::path& path) {
  auto text = readText(path);
  if (!text) throw ContentError(path.string(), "", "a readable file (not found)");
  return parseJson(*text, path.string());
}

}  // namespace ws
