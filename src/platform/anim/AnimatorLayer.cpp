/*
 * Searches a layer's states in order, by name or by stored hash; the first match wins and -1 means
 * none.
 */
#include "platform/anim/AnimatorLayer.h"

namespace ws {

int AnimatorLayer::findState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorLayer::findStateByHash(int hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

}  // namespace ws
