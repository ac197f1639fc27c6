/*
 * Reads the start angles at startup(), settles the change for the whole tween there, and then sets
 * start plus the eased share of that change.
 */
#include "platform/tween/RotateTween.h"

#include <cmath>

namespace ws {
namespace {
// The same turn expressed in (-180, 180].
float shortestTurn(float degrees) {
  // fmod keeps the sign and stays within 360 either way, so one correction is enough: 350 becomes
  // -10 and -190 becomes 170.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}
}  // namespace

RotateTween::RotateTween(std::function<Vec3()> getEuler, std::function<void(Vec3)> setEuler, Vec3 end,
                         float duration, RotateMode mode)
    : TweenCore(duration), getEuler_(std::move(getEuler)), setEuler_(std::move(setEuler)), end_(end), mode_(mode) {}

void RotateTween::startup() {
  start_ = getEuler_();
  if (relative) {
    change_ = end_;
    return;
  }
  change_ = end_ - start_;
  if (mode_ == RotateMode::Fast)
    for (int i = 0; i < 3; ++i) change_[i] = shortestTurn(change_[i]);
}

void RotateTween::applyEased(float eased) { setEuler_(start_ + change_ * eased); }

}  // namespace ws
