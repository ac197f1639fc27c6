#pragma once
// A tween of one value (float, int, Vec2, Vec3 or Vec4 colour) read through a getter when it
// starts and written through a setter on every step. Integers round to the nearest value.
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

namespace ws {

template <class T>
inline constexpr bool kTweenableValue =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
    std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>;

template <class T>
class ValueTween : public TweenCore {
  static_assert(kTweenableValue<T>, "tweens animate float, int, Vec2, Vec3 or Vec4 values");

 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : TweenCore(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  T startValue() const { return start_; }
  T endValue() const { return end_; }

 protected:
  void startup() override {
    start_ = getter_();
    if (relative) end_ = start_ + end_;
  }
  void applyEased(float eased) override { setter_(interpolate(eased)); }

 private:
  T interpolate(float eased) const {
    if constexpr (std::is_same_v<T, int>) {
      // Ties go to the even neighbour, as the game's counters always have.
      return static_cast<int>(std::nearbyint(start_ + (end_ - start_) * static_cast<double>(eased)));
    } else {
      return start_ + (end_ - start_) * eased;
    }
  }

  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
};

}  // namespace ws
