/*
 * Turns sampled clip values into one pose per frame. After bind, each frame runs beginFrame, then
 * beginLayer, addClip calls and endLayer for each layer from the lowest up, then write. Clips
 * gather as weighted sums in layerPose_, endLayer averages those and mixes them into finalPose_,
 * and write alone touches the parts. So whatever is read from a part before write is still its
 * value from before this pose.
 */
#include "platform/anim/AnimatorPose.h"

#include <algorithm>
#include <map>

#include "platform/anim/AnimatorController.h"

namespace ws {

void AnimatorPose::bind(const AnimatorController& c, Transform& root) {
  std::vector<Ref<GameObject>> targets;
  std::vector<Channel> channels;
  std::vector<std::vector<int>> trackChannels(c.clips.size());
  std::map<std::string, int> targetByPath;
  std::map<std::pair<int, AnimatedProperty>, int> channelByKey;
  for (size_t ci = 0; ci < c.clips.size(); ++ci) {
    const AnimationClip& clip = c.clips[ci];
    for (const ClipTrack& track : clip.tracks) {
      Transform& part = findPart(root, track, clip.file);
      auto [t, newTarget] = targetByPath.try_emplace(track.path, static_cast<int>(targets.size()));
      if (newTarget) targets.emplace_back(&part.gameObject());
      // Clips that move the same property of the same part share a channel, which is what lets
      // addClip blend them. Two clips turning one leg give one channel; a track moving that leg's
      // position adds a second channel with the same target.
      auto [ch, newChannel] = channelByKey.try_emplace({t->second, track.property}, static_cast<int>(channels.size()));
      if (newChannel) channels.push_back({t->second, track.property});
      trackChannels[ci].push_back(ch->second);
    }
  }
  // The members change only once every track has found its part, since findPart may throw midway
  // through the loops.
  targets_ = std::move(targets);
  channels_ = std::move(channels);
  trackChannels_ = std::move(trackChannels);
  parts_.assign(targets_.size(), nullptr);
  standing_.assign(channels_.size(), {});
  layerPose_.assign(channels_.size(), {});
  finalPose_.assign(channels_.size(), {});
}

void AnimatorPose::clear() {
  targets_.clear();
  parts_.clear();
  standing_.clear();
  channels_.clear();
  trackChannels_.clear();
  layerPose_.clear();
  finalPose_.clear();
}

void AnimatorPose::beginFrame() {
  for (size_t t = 0; t < targets_.size(); ++t) {
    GameObject* go = targets_[t].get();
    parts_[t] = go ? &go->transform() : nullptr;
  }
  std::fill(standing_.begin(), standing_.end(), Standing{});
  std::fill(finalPose_.begin(), finalPose_.end(), ChannelPose{});
}

void AnimatorPose::beginLayer() { std::fill(layerPose_.begin(), layerPose_.end(), ChannelPose{}); }

Vec3 AnimatorPose::standing(int ch) {
  Standing& s = standing_[ch];
  if (!s.read) {
    s.value = readProperty(*part(ch), channels_[ch].property);
    s.read = true;
  }
  return s.value;
}

void AnimatorPose::addClip(const AnimationClip& clip, int clipIndex, float clipTime, float weight) {
  const std::vector<int>& trackChannels = trackChannels_[clipIndex];
  for (size_t k = 0; k < clip.tracks.size(); ++k) {
    const int ch = trackChannels[k];
    // A part that is gone is skipped, and the clip's other tracks still play.
    if (!part(ch)) continue;
    const ClipTrack& track = clip.tracks[k];
    // The part's own value counts only for the axes the track leaves alone.
    Vec3 v = track.sample(clipTime, track.animatesEveryAxis() ? Vec3(0) : standing(ch));
    ChannelPose& p = layerPose_[ch];
    if (track.property == AnimatedProperty::Rotation) {
      Quat q = math::euler(v);
      // q and -q are the same turn, but summing opposite signs would cancel them out. The first
      // clip meets a zero sum, so its dot product is 0 and it keeps its sign.
      if (glm::dot(p.rotation, q) < 0) q = -q;  // the short way round
      p.rotation += q * weight;
    } else {
      p.sum += v * weight;
    }
    p.weight += weight;
  }
}

void AnimatorPose::endLayer(float layerWeight) {
  for (size_t i = 0; i < channels_.size(); ++i) {
    const int ch = static_cast<int>(i);
    const ChannelPose& p = layerPose_[ch];
    // No clip of this layer touched the channel, so the lower layers' result stays; this also
    // avoids dividing by zero below.
    if (p.weight <= 0) continue;
    Transform* target = part(ch);
    if (!target) continue;
    ChannelPose& out = finalPose_[ch];
    const bool rotation = channels_[ch].property == AnimatedProperty::Rotation;
    Vec3 value = p.sum / p.weight;
    Quat q = glm::length(p.rotation) > 0 ? glm::normalize(p.rotation) : Quat(1, 0, 0, 0);
    // Where this layer covers the part only in part (a lighter layer, a crossfade from a state
    // that leaves the part alone), it mixes with what lies below: the lower layers' pose, or
    // the part as it stands.
    float w = layerWeight * std::min(p.weight, 1.0f);
    // For example, a layer of weight 0.5 whose clips add up to 1 gives w = 0.5: its value 10 over
    // a lower 4 becomes 7.
    if (w < 1) {
      if (rotation)
        q = math::slerp(out.weight > 0 ? out.rotation : target->localRotation(), q, w);
      else
        value = glm::mix(out.weight > 0 ? out.sum : standing(ch), value, w);
    }
    if (rotation)
      out.rotation = q;
    else
      out.sum = value;
    // From here the weight only marks the channel as set, so the next layer mixes with this result
    // and not with the part's standing value.
    out.weight = 1;
  }
}

void AnimatorPose::write() {
  for (size_t i = 0; i < channels_.size(); ++i) {
    const int ch = static_cast<int>(i);
    const ChannelPose& p = finalPose_[ch];
    Transform* target = part(ch);
    if (p.weight <= 0 || !target) continue;
    const AnimatedProperty property = channels_[ch].property;
    if (property == AnimatedProperty::Rotation) {
      if (glm::normalize(p.rotation) != target->localRotation()) target->setLocalRotation(p.rotation);
    } else if (readProperty(*target, property) != p.sum) {
      writeProperty(*target, property, p.sum);
    }
  }
}

}  // namespace ws
