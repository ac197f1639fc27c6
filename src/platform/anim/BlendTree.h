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

// The children a value mixes: at most two neighbours, in child order. Every child not named
// here has weight 0. Made every frame for every animal, so it allocates nothing.
struct BlendMix {
  int child[2] = {-1, -1};
  float weight[2] = {0, 0};
  int count = 0;
};

struct BlendTree {
  int parameter = 0;              // index of a float parameter
  std::vector<BlendChild> children;  // in rising threshold order

  BlendMix mix(float value) const;
};

}  // namespace ws
