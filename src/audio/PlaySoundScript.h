#pragma once
// A state behaviour of animator controllers: entering its state plays `soundClip` on the audio
// source of the animated object, straight, without the audio manager (mute does not apply).
// In a controller file: "behaviours": [{"type": "PlaySoundScript", "soundClip": "Reload"}].
#include <memory>

#include "platform/anim/StateMachineBehaviour.h"
#include "platform/audio/AudioClip.h"

namespace ws {

class Engine;

class PlaySoundScript : public StateMachineBehaviour {
 public:
  std::shared_ptr<AudioClip> soundClip;

  void onStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;

  // Lets controller files of this engine name the behaviour.
  static void Register(Engine& engine);
};

}  // namespace ws
