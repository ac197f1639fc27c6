#pragma once
// The parts a controller's clips move below one animator, and the mixing of their sampled
// values into one pose a frame: clips add into the current layer by weight, each layer then
// lays itself over the layers below by its own weight, and the result is written to the parts.
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace ws {

class AnimatorController;

class AnimatorPose {
 public:
  // Finds every part the controller's clips move below `root`. A missing part throws
  // ContentError naming the clip's file and the part, and leaves the binding as it was.
  void bind(const AnimatorController& controller, Transform& root);
  void clear();
  bool empty() const { return channels_.empty(); }

  void beginFrame();
  void beginLayer();
  // Adds clip number `clipIndex` of the bound controller, sampled at `clipTime`.
  void addClip(const AnimationClip& clip, int clipIndex, float clipTime, float weight);
  // Lays the layer just added over those below it; the first layer is always laid at weight 1.
  void endLayer(float layerWeight);
  void write();

 private:
  struct Channel {
    int target;
    AnimatedProperty property;
  };
  struct ChannelPose {
    Vec3 sum{0};
    Quat rotation{0, 0, 0, 0};
    float weight = 0;
  };

  std::vector<Ref<GameObject>> targets_;
  std::vector<Channel> channels_;                // one per animated (part, property)
  std::vector<std::vector<int>> trackChannels_;  // [clip][track] → channel
  std::vector<ChannelPose> layerPose_;
  std::vector<ChannelPose> finalPose_;
};

}  // namespace ws
