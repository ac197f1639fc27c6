#pragma once
// A way out of a state (or out of any state) into another, taken when all its conditions hold
// and, with an exit time, when the state's play position passes that time.
#include <vector>

#include "platform/anim/AnimatorCondition.h"

namespace ws {

struct AnimatorTransition {
  int destination = 0;  // index of a state of the same layer
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;     // in lengths of the source state
  float duration = 0;     // crossfade in seconds; 0 switches at once
  float offset = 0;       // where the destination starts, in its lengths
  bool canTransitionToSelf = false;  // for transitions from any state
};

}  // namespace ws
