#include "platform/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>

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
      auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(filePath, false);
      existing->sinks().push_back(file);
    } catch (const spdlog::spdlog_ex& e) {
      existing->warn("log file {} cannot be opened: {}", filePath, e.what());
    }
  }
  existing->set_level(spdlog::level::from_str(level));
  existing->flush_on(spdlog::level::warn);
}

std::shared_ptr<spdlog::logger> Log::logger() {
  auto l = spdlog::get("wildscope");
  if (!l) {
    init();
    l = spdlog::get("wildscope");
  }
  return l;
}

void Log::setLevel(const std::string& level) { logger()->set_level(spdlog::level::from_str(level)); }

void Log::startCapture() {
  auto l = logger();
  std::lock_guard lock(logMutex());
  if (captureSink()) return;
  captureSink() = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096);
  captureSink()->set_pattern("[%l] %v");
  l->sinks().push_back(captureSink());
}

std::vector<std::string> Log::captured() {
  std::lock_guard lock(logMutex());
  if (!captureSink()) return {};
  return captureSink()->last_formatted();
}

void Log::stopCapture() {
  auto l = logger();
  std::lock_guard lock(logMutex());
  if (!captureSink()) return;
  auto& sinks = l->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), captureSink()), sinks.end());
  captureSink().reset();
}

}  // namespace ws
