#pragma once
// The log file: every line reaches the file as it is logged (a killed run keeps all it said),
// and past its size limit the older lines move to <file>.old during the run, not only at start.
#include <spdlog/sinks/base_sink.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace ws {

class LogFileSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Appends to `file`; throws spdlog::spdlog_ex when it cannot be opened.
  LogFileSink(std::filesystem::path file, std::uintmax_t limitBytes);
  ~LogFileSink() override;
  LogFileSink(const LogFileSink&) = delete;
  LogFileSink& operator=(const LogFileSink&) = delete;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override;

 private:
  void open();
  void rotate();

  std::filesystem::path file_;
  std::uintmax_t limit_;
  std::FILE* out_ = nullptr;
  std::uintmax_t written_ = 0;  // bytes in the file now
};

}  // namespace ws
