#pragma once
// An animal's own sounds: the hurt cry (`eating`) and the death cry, played through the audio
// manager at the animal, at half pitch.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace ws {

class AnimalPlaySound : public Component {
 public:
  std::shared_ptr<AudioClip> eating;
  std::shared_ptr<AudioClip> death;

  void Eating();
  void Death();

 private:
  void PlayAtAnimal(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace ws
