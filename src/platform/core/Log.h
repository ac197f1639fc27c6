#pragma once
// Engine log over spdlog: console plus an optional file, and a memory sink that tests read.
#include <spdlog/spdlog.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ws {

class Log {
 public:
  // Past this the log file's older lines move to <file>.old (during the run too).
  static constexpr std::uintmax_t kFileLimitBytes = 8u << 20;

  // Sets up the shared logger once; later calls only change the level or add the file. `level`
  // is what the console shows; the file gets at least the info lines.
  static void init(const std::string& level = "info", const std::string& filePath = "");
  static std::shared_ptr<spdlog::logger> logger();
  static void setLevel(const std::string& level);

  // Captures every line logged from now until stopCapture(); tests read them.
  static void startCapture();
  static std::vector<std::string> captured();
  static void stopCapture();
};

template <typename... Args>
void logDebug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Log::logger()->debug(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void logInfo(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Log::logger()->info(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void logWarning(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Log::logger()->warn(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void logError(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  Log::logger()->error(fmt, std::forward<Args>(args)...);
}

}  // namespace ws
