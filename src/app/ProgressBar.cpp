/*
 * Draws one terminal line again and again over itself, on the error stream. Whether that is a
 * terminal is settled once at construction, and otherwise update and finish do nothing.
 */
#include "app/ProgressBar.h"

#include <unistd.h>

#include <cstdio>

#include <spdlog/fmt/fmt.h>

namespace ws {

ProgressBar::ProgressBar(int total, std::string unit)
    : total_(total), unit_(std::move(unit)), shown_(::isatty(STDERR_FILENO) == 1) {}

// For 50 of 200 after 10 s, 7 of 30 cells are filled (7.5 cut down), the rate is 5.0 and 30 s are
// left. Needs done within 0 to total, as the cell counts become unsigned.
std::string ProgressBar::line(int done, int total, double seconds, const std::string& unit) {
  constexpr int kWidth = 30;
  double part = total > 0 ? static_cast<double>(done) / total : 1;
  int filled = static_cast<int>(part * kWidth);
  double rate = seconds > 0 ? done / seconds : 0;
  std::string left = rate > 0 ? fmt::format("{:.0f} s left", (total - done) / rate) : "";
  return fmt::format("[{}{}] {}/{} {}, {:.1f} {}/s, {}", std::string(static_cast<size_t>(filled), '#'),
                     std::string(static_cast<size_t>(kWidth - filled), '-'), done, total, unit, rate, unit, left);
}

void ProgressBar::update(int done) {
  if (!shown_) return;
  auto now = std::chrono::steady_clock::now();
  // Redraws at most every 100 ms, but the final count is not held back.
  if (done < total_ && now - drawn_ < std::chrono::milliseconds(100)) return;
  drawn_ = now;
  double seconds = std::chrono::duration<double>(now - started_).count();
  std::fprintf(stderr, "\r%s\033[K", line(done, total_, seconds, unit_).c_str());
  std::fflush(stderr);
}

void ProgressBar::finish() {
  if (!shown_) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
}

}  // namespace ws
