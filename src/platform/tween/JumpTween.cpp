#include "platform/tween/JumpTween.h"

#include <algorithm>
#include <cmath>

namespace ws {

JumpTween::JumpTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float power,
                     int count, float duration)
    : TweenCore(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(end),
      power_(power),
      count_(std::max(count, 1)) {}

void JumpTween::startup() {
  start_ = getter_();
  if (relative) end_ = start_ + end_;
}

void JumpTween::applyEased(float eased) {
  Vec3 p = start_ + (end_ - start_) * eased;
  // Each hop is 4k(1 - k) of the power over its share k of the jump: 0 at both ends, 1 at its middle.
  float hops = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(count_);
  float k = hops - std::floor(hops);
  if (hops >= static_cast<float>(count_)) k = 0;
  p.y += power_ * 4 * k * (1 - k);
  setter_(p);
}

}  // namespace ws
