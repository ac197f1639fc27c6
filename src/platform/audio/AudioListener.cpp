/*
 * Keeps a listener registered with its engine's audio system while enabled, and passes the static
 * volume calls to the current engine's system.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"

namespace ws {

float AudioListener::volume() { return Engine::get().system<AudioSystem>().volume(); }

void AudioListener::setVolume(float volume) { Engine::get().system<AudioSystem>().setVolume(volume); }

void AudioListener::onEnable() {
  engine().system<AudioSystem>().addListener(*this);
  registered_ = true;
}

void AudioListener::onDisable() {
  // onDestroy() comes here too, so a second call must do nothing.
  if (!registered_) return;
  registered_ = false;
  if (auto* sys = engine().findSystem<AudioSystem>()) sys->removeListener(*this);
}

void AudioListener::onDestroy() { onDisable(); }

}  // namespace ws
