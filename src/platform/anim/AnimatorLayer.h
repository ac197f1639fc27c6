#pragma once
// One state machine of a controller. Layers above the first override its pose by their weight.
#include <string>
#include <vector>

#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"

namespace ws {

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;

  int findState(std::string_view stateName) const;
  int findStateByHash(int hash) const;
};

}  // namespace ws
