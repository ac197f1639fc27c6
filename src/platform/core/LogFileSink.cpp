#include "platform/core/LogFileSink.h"

#include <spdlog/common.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace ws {

LogFileSink::LogFileSink(std::filesystem::path file, std::uintmax_t limitBytes)
    : file_(std::move(file)), limit_(limitBytes) {
  open();
  if (written_ > limit_) rotate();
}

LogFileSink::~LogFileSink() {
  if (out_) std::fclose(out_);
}

void LogFileSink::open() {
  out_ = std::fopen(file_.c_str(), "ae");
  if (!out_) throw spdlog::spdlog_ex("cannot open " + file_.string() + ": " + std::strerror(errno));
  std::error_code ec;
  written_ = std::filesystem::file_size(file_, ec);
  if (ec) written_ = 0;
}

void LogFileSink::sink_it_(const spdlog::details::log_msg& msg) {
  if (!out_) return;
  spdlog::memory_buf_t line;
  formatter_->format(msg, line);
  written_ += std::fwrite(line.data(), 1, line.size(), out_);
  if (written_ > limit_) rotate();
}

void LogFileSink::flush_() {
  if (out_) std::fflush(out_);
}

// The file is never left without the newest lines: the old ones move aside, the next line
// starts a new file.
void LogFileSink::rotate() {
  std::fclose(out_);
  out_ = nullptr;
  std::error_code ec;
  std::filesystem::path old = file_;
  old += ".old";
  std::filesystem::rename(file_, old, ec);
  try {
    open();
  } catch (const spdlog::spdlog_ex&) {
    out_ = nullptr;  // the log goes on in the terminal
  }
}

}  // namespace ws
