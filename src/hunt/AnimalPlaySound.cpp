/*
 * Plays an animal's two cries at its current position; a missing clip or audio manager means
 * silence.
 */
#include "hunt/AnimalPlaySound.h"

#include "audio/AudioMgr.h"
#include "platform/scene/Transform.h"

namespace ws {

void AnimalPlaySound::Eating() { PlayAtAnimal(eating); }

void AnimalPlaySound::Death() { PlayAtAnimal(death); }

void AnimalPlaySound::PlayAtAnimal(const std::shared_ptr<AudioClip>& clip) {
  if (!clip || !AudioMgr::_instance) return;
  AudioMgr::_instance->PlayAudio(clip, transform().position(), 0.5f, 1, false);
}

}  // namespace ws
