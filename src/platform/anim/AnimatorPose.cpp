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
      auto [ch, newChannel] = channelByKey.try_emplace({t->second, track.property}, static_cast<int>(channels.size()));
      if (newChannel) channels.push_back({t->second, track.property});
      trackChannels[ci].push_back(ch->second);
    }
  }
  targets_ = std::move(targets);
  channels_ = std::move(channels);
  trackChannels_ = std::move(trackChannels);
  layerPose_.assign(channels_.size(), {});
  finalPose_.assign(channels_.size(), {});
}

void AnimatorPose::clear() {
  targets_.clear();
  channels_.clear();
  trackChannels_.clear();
  layerPose_.clear();
  finalPose_.clear();
}

void AnimatorPose::beginFrame() { std::fill(finalPose_.begin(), finalPose_.end(), ChannelPose{}); }

void AnimatorPose::beginLayer() { std::fill(layerPose_.begin(), layerPose_.end(), ChannelPose{}); }

void AnimatorPose::addClip(const AnimationClip& clip, int clipIndex, float clipTime, float weight) {
  for (size_t k = 0; k < clip.tracks.size(); ++k) {
    int ch = trackChannels_[clipIndex][k];
    GameObject* target = targets_[channels_[ch].target].get();
    if (!target) continue;
    const ClipTrack& track = clip.tracks[k];
    // Reading the part back (an Euler decomposition for rotations) only when an axis is left alone.
    Vec3 current = track.animatesEveryAxis() ? Vec3(0) : readProperty(target->transform(), track.property);
    Vec3 v = track.sample(clipTime, current);
    ChannelPose& p = layerPose_[ch];
    if (track.property == AnimatedProperty::Rotation) {
      Quat q = math::euler(v);
      if (glm::dot(p.rotation, q) < 0) q = -q;  // the short way round
      p.rotation += q * weight;
    } else {
      p.sum += v * weight;
    }
    p.weight += weight;
  }
}

void AnimatorPose::endLayer(float layerWeight) {
  for (size_t ch = 0; ch < channels_.size(); ++ch) {
    const ChannelPose& p = layerPose_[ch];
    if (p.weight <= 0) continue;
    GameObject* target = targets_[channels_[ch].target].get();
    if (!target) continue;
    ChannelPose& out = finalPose_[ch];
    Vec3 value = p.sum / p.weight;
    Quat q = glm::length(p.rotation) > 0 ? glm::normalize(p.rotation) : Quat(1, 0, 0, 0);
    // Where this layer covers the part only in part (a lighter layer, a crossfade from a state
    // that leaves the part alone), it mixes with what lies below: the lower layers' pose, or
    // the part as it stands.
    float w = layerWeight * std::min(p.weight, 1.0f);
    if (w < 1) {
      Vec3 below = out.weight > 0 ? out.sum : readProperty(target->transform(), channels_[ch].property);
      Quat belowQ = out.weight > 0 ? out.rotation : target->transform().localRotation();
      value = glm::mix(below, value, w);
      q = math::slerp(belowQ, q, w);
    }
    if (channels_[ch].property == AnimatedProperty::Rotation)
      out.rotation = q;
    else
      out.sum = value;
    out.weight = 1;
  }
}

void AnimatorPose::write() {
  for (size_t ch = 0; ch < channels_.size(); ++ch) {
    const ChannelPose& p = finalPose_[ch];
    GameObject* target = targets_[channels_[ch].target].get();
    if (p.weight <= 0 || !target) continue;
    if (channels_[ch].property == AnimatedProperty::Rotation)
      target->transform().setLocalRotation(p.rotation);
    else
      writeProperty(target->transform(), channels_[ch].property, p.sum);
  }
}

}  // namespace ws
