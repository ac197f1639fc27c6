#pragma once
// Clips mixed by one float parameter: each child has a threshold, and a value between two
// thresholds mixes the two neighbours linearly (below the first or above the last, that one).
#include <memory>
#include <vector>

namespace ws {

struct BlendTree;

// A clip, or a blend tree of its own (idle poses by one parameter inside a locomotion blend).
struct BlendChild {
  int clip = -1;  // index into the controller's clips, or -1 for a tree
  std::shared_ptr<const BlendTree> tree;
  float threshold = 0;
};

struct BlendTree {
  int parameter = 0;              // index of a float parameter
  std::vector<BlendChild> children;  // in rising threshold order

  // The weight of each child for parameter value `value`; `weights` gets one entry per child.
  void weights(float value, std::vector<float>& weights) const;
};

}  // namespace ws
