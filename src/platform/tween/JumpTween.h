#pragma once
// A jump from the start position to an end position: the straight move follows the tween's
// easing and on top of it the object hops `count` times, each hop a parabola `power` units high
// (along world or local Y, whichever space the getter and setter use).
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

namespace ws {

class JumpTween : public TweenCore {
 public:
  JumpTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float power, int count,
            float duration);

 protected:
  void startup() override;
  void applyEased(float eased) override;

 private:
  std::function<Vec3()> getter_;
  std::function<void(Vec3)> setter_;
  Vec3 end_;
  float power_;
  int count_;
  Vec3 start_{0};
};

}  // namespace ws
