#include "platform/anim/BlendTree.h"

#include <cstddef>

namespace ws {

void BlendTree::weights(float value, std::vector<float>& out) const {
  out.assign(children.size(), 0.0f);
  if (children.empty()) return;
  if (value <= children.front().threshold) {
    out.front() = 1;
    return;
  }
  for (std::size_t i = 1; i < children.size(); ++i) {
    float lo = children[i - 1].threshold, hi = children[i].threshold;
    if (value <= hi) {
      float t = hi > lo ? (value - lo) / (hi - lo) : 1.0f;
      out[i - 1] = 1 - t;
      out[i] = t;
      return;
    }
  }
  out.back() = 1;
}

}  // namespace ws
