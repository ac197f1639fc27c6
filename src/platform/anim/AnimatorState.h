#pragma once
// A state of a layer: plays one clip, a blend tree of clips, or nothing, and lists its ways out.
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimatorTransition.h"
#include "platform/anim/BlendTree.h"
#include "platform/core/Files.h"

namespace ws {

// A behaviour written in the controller file: its registered type name and its own fields.
struct BehaviourEntry {
  std::string type;
  Json fields;
  std::string pointer;  // where it stands in the controller file
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  int clip = -1;                    // index into the controller's clips, or -1
  std::optional<BlendTree> blendTree;
  float speed = 1;
  bool loop = false;
  float length = 1;                 // seconds of one play-through
  std::vector<AnimatorTransition> transitions;
  std::vector<BehaviourEntry> behaviours;
};

}  // namespace ws
