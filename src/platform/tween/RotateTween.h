#pragma once
// A tween of a rotation written as Euler angles in degrees. In Fast mode each angle takes the
// shorter way round (at most 180 degrees); in Beyond360 mode the angles go exactly from the start
// to the end, so (0, 720, 0) turns twice. Relative rotations are always taken as given.
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

namespace ws {

enum class RotateMode { Fast, Beyond360 };

class RotateTween : public TweenCore {
 public:
  RotateTween(std::function<Vec3()> getEuler, std::function<void(Vec3)> setEuler, Vec3 end, float duration,
              RotateMode mode);

 protected:
  void startup() override;
  void applyEased(float eased) override;

 private:
  std::function<Vec3()> getEuler_;
  std::function<void(Vec3)> setEuler_;
  Vec3 end_;
  RotateMode mode_;
  Vec3 start_{0};
  Vec3 change_{0};
};

}  // namespace ws
