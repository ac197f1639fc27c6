/*
 * Picks the one or two children a parameter value falls on, with weights that add up to 1; a tree
 * without children gives a count of 0.
 */
#include "platform/anim/BlendTree.h"

#include <cstddef>

namespace ws {

BlendMix BlendTree::mix(float value) const {
  BlendMix m;
  if (children.empty()) return m;
  const int last = static_cast<int>(children.size()) - 1;
  if (value <= children.front().threshold) {
    m.child[0] = 0;
    m.weight[0] = 1;
    m.count = 1;
    return m;
  }
  for (int i = 1; i <= last; ++i) {
    float lo = children[i - 1].threshold, hi = children[i].threshold;
    if (value <= hi) {
      // With thresholds 0 and 0.5, a value of 0.2 gives t = 0.4, so the weights are 0.6 and 0.4.
      float t = hi > lo ? (value - lo) / (hi - lo) : 1.0f;
      m.child[0] = i - 1;
      m.weight[0] = 1 - t;
      m.child[1] = i;
      m.weight[1] = t;
      m.count = 2;
      return m;
    }
  }
  m.child[0] = last;
  m.weight[0] = 1;
  m.count = 1;
  return m;
}

}  // namespace ws
