/*
 * Adds each capped frame to the clocks and to a store of scaled time, which takeFixedStep() spends
 * in kFixedDelta pieces.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace ws {

void Time::advance(double realDelta) {
  unscaledDeltaTime_ = std::clamp(realDelta, 0.0, static_cast<double>(kMaxRealDelta));
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
  ++frameCount_;
}

bool Time::takeFixedStep() {
  // The slack accepts a sum that rounding left just short of a step.
  if (timeScale_ <= 0.0f || fixedAccumulator_ + 1e-6 < kFixedDelta) return false;
  fixedAccumulator_ -= kFixedDelta;
  // Spending with that slack can leave a tiny negative remainder.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  return true;
}

}  // namespace ws
