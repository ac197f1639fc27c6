/*
 * Answers with the fixed time if one is set, otherwise with the system time plus the offset.
 */
#include "platform/runtime/Clock.h"

#include <ctime>

namespace ws {

LocalDateTime Clock::now() const {
  if (fixed_) return *fixed_;
  return LocalDateTime::fromTimeT(std::time(nullptr)).addSeconds(offset_);
}

void Clock::advance(int64_t seconds) {
  if (fixed_)
    fixed_ = fixed_->addSeconds(seconds);
  else
    offset_ += seconds;
}

}  // namespace ws
