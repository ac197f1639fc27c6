#pragma once
// A tween written into a content file rather than code, such as the turntable of a weapon
// preview: it is made when its object is first activated, plays at once unless `autoPlay` is
// off, and is killed with its object. Game code restarts or pauses it through the component
// (or through TweenSystem by target, the object).
//
//   { "type": "TweenAnimation", "animation": "LocalRotate", "endValue": [0, 360, 0],
//     "duration": 8, "ease": "Linear", "loops": -1, "relative": true }
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/RotateTween.h"
#include "platform/tween/Tween.h"

namespace ws {

class TweenAnimation : public Component {
 public:
  enum class Kind { Move, LocalMove, Rotate, LocalRotate, Scale };

  Kind animation = Kind::LocalMove;
  Vec3 endValue{0};
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  bool relative = false;
  bool unscaled = false;
  bool autoPlay = true;
  bool autoKill = true;

  void awake() override;
  void onDestroy() override;

  void restart();
  void playForward();
  void pause();
  void complete();
  const Tween& tween() const { return tween_; }

 private:
  Tween make();

  Tween tween_;
};

}  // namespace ws
