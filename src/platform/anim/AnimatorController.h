#pragma once
// The shared, read-only description of how a kind of model animates: parameters, clips and
// layers of states with transitions. Many animators play one controller; each keeps its own
// parameter values and play positions.
//
// Content form (a JSON file, usually under assets/Resources/Anim/):
//   {"parameters": [{"name": "ColliderVector", "type": "float", "default": 0},
//                   {"name": "Dead", "type": "trigger"}],
//    "clips": {"Walk": {<clip>}, "Run": {<clip>}},
//    "layers": [{"name": "Base Layer", "defaultState": "Move",
//      "states": [
//        {"name": "Move", "blendTree": {"parameter": "ColliderVector",
//           "children": [{"clip": "Idle", "threshold": 0}, {"clip": "Walk", "threshold": 0.5}]}},
//        {"name": "Die", "clip": "Die", "loop": false,
//         "transitions": [{"to": "Move", "hasExitTime": true, "exitTime": 1, "duration": 0.2}]}],
//      "anyStateTransitions": [{"to": "Die", "conditions": [{"parameter": "Dead", "mode": "If"}]}]}]}
// A clip is written inline, named from "clips", or named by resource path ("Anim/Clips/DeerWalk").
// A blend child is a clip or a blend tree of its own: {"blendTree": {...}, "threshold": 0}.
// Condition modes: If, IfNot (bools and triggers), Greater, Less (floats and ints), Equals,
// NotEqual (ints). Transition keys: to, conditions, hasExitTime, exitTime (in state lengths),
// duration (seconds of crossfade), offset, canTransitionToSelf (any-state transitions only).
// State keys: name, clip or blendTree, speed, loop (defaults to the clip's), transitions, and
// behaviours: [{"type": "PlaySoundScript", "soundClip": "Reload"}], types registered with the
// animation system.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorLayer.h"
#include "platform/anim/AnimatorParameter.h"
#include "platform/core/Files.h"

namespace ws {

class Resources;

class AnimatorController {
 public:
  std::string file;  // the file it was read from, for errors
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorLayer> layers;

  // Reads a controller. Clips named by resource path are loaded through `resources` (when given).
  // Every name is checked: a transition to a missing state, a condition on a missing parameter and
  // the like throw ContentError naming the file, the place and the name.
  static std::shared_ptr<AnimatorController> fromJson(const Json& doc, const std::string& file,
                                                      Resources* resources = nullptr);
  static std::shared_ptr<AnimatorController> loadFile(const std::filesystem::path& path,
                                                      Resources* resources = nullptr);
  // Loads by resource path ("Anim/Deer"), once per engine: later calls share the first result.
  static std::shared_ptr<const AnimatorController> loadResource(Resources& resources, const std::string& path);

  int findParameter(std::string_view name) const;
  int findParameterById(int id) const;
  int findLayer(std::string_view name) const;
};

}  // namespace ws
