#pragma once
// A practice target: struck, it falls ("target_down") and stands up again ("target_up") after
// a random time, ready to be hit again.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Animator;
class AudioSource;

class TargetScript : public Component {
 public:
  float randomTime = 0;
  bool routineStarted = false;
  bool isHit = false;
  float minTime = 1;
  float maxTime = 3;
  std::shared_ptr<AudioClip> upSound;
  std::shared_ptr<AudioClip> downSound;
  Ref<ws::AudioSource> audioSource;

  // Plays one of the target's two motions ("target_down", "target_up").
  void PlayMotion(const char* motion);

  void update() override;

 private:
  Routine DelayTimer();
};

}  // namespace ws
