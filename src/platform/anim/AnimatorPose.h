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

  // Looks the parts up for this frame: nothing may destroy one until write().
  void beginFrame();
  void beginLayer();
  // Adds clip number `clipIndex` of the bound controller, sampled at `clipTime`.
  void addClip(const AnimationClip& clip, int clipIndex, float clipTime, float weight);
  // Lays the layer just added over those below it; the first layer is always laid at weight 1.
  void endLayer(float layerWeight);
  // Sets only the values that differ from what the parts hold, so a still pose moves nothing.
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
  // What a part holds before this frame's pose is written. Every clip and layer of a frame
  // sees the same value, so it is read (an Euler decomposition for rotations) once a frame.
  struct Standing {
    Vec3 value{0};
    bool read = false;
  };

  Transform* part(int channel) const { return parts_[channels_[channel].target]; }
  Vec3 standing(int channel);

  std::vector<Ref<GameObject>> targets_;
  std::vector<Transform*> parts_;                // targets_ looked up once for the frame; nullptr: gone
  std::vector<Standing> standing_;               // per channel, for the frame
  std::vector<Channel> channels_;                // one per animated (part, property)
  std::vector<std::vector<int>> trackChannels_;  // [clip][track] → channel
  std::vector<ChannelPose> layerPose_;
  std::vector<ChannelPose> finalPose_;
};

}  // namespace ws
