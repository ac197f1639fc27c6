#include "platform/core/Log.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>

#include "platform/core/LogFileSink.h"

namespace ws {

namespace {
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt>& captureSink() {
  static std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
  return sink;
}
// The console shows `level`; the other sinks (the log file, a test's capture) get at least the
// info lines, so the file tells the whole story of a run whatever the console shows.
void applyLevel(spdlog::logger& logger, const std::string& level) {
  const spdlog::level::level_enum chosen = spdlog::level::from_str(level);
  // The console is the front sink because init() builds the logger with it and others are
  // appended; keep that order. With "warn" the console shows warnings while the logger still
  // passes info; with "debug" both drop to debug.
  if (!logger.sinks().empty()) logger.sinks().front()->set_level(chosen);
  logger.set_level(std::min(chosen, spdlog::level::info));
}
}  // namespace

void Log::init(const std::string& level, const std::string& filePath) {
  std::lock_guard lock(logMutex());
  auto existing = spdlog::get("wildscope");
  if (!existing) {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    existing = std::make_shared<spdlog::logger>("wildscope", console);
    existing->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    spdlog::register_logger(existing);
  }
  if (!filePath.empty()) {
    try {
      auto file = std::make_shared<LogFileSink>(filePath, kFileLimitBytes);
      existing->sinks().push_back(file);
    } catch (const spdlog::spdlog_ex& e) {
      existing->warn("log file {} cannot be opened: {}", filePath, e.what());
    }
  }
  applyLevel(*existing, level);
  // Every line the file gets reaches it at once: a run that is killed keeps all it said.
  existing->flush_on(spdlog::level::info);
}

std::shared_ptr<spdlog::logger> Log::logger() {
  auto l = spdlog::get("wildscope");
  if (!l) {
    init();
    l = spdlog::get("wildscope");
  }
  return l;
}

void Log::setLevel(const std::string& level) { applyLevel(*logger(), level); }

void Log::startCapture() {
  // Must come before the lock: logger() may call init(), which takes the same non-recursive mutex.
  auto l = logger();
  std::lock_guard lock(logMutex());
  if (captureSink()) return;
  // Holds the latest 4096 messages; older ones drop out.
  captureSink() = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096);
  captureSink()->set_pattern("[%l] %v");
  l->sinks().push_back(captureSink());
}

std::vector<std::string> Log::captured() {
  std::lock_guard lock(logMutex());
  if (!captureSink()) return {};
  return captureSink()->last_formatted();
}

// Discards the buffer, so captured() has to be read first; afterwards it returns an empty list.
void Log::stopCapture() {
  auto l = logger();
  std::lock_guard lock(logMutex());
  if (!captureSink()) return;
  auto& sinks = l->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), captureSink()), sinks.end());
  captureSink().reset();
}

}  // namespace ws
