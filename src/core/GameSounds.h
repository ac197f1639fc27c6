#pragma once
// The sounds the game's managers in core ask for: a named one-shot clip somewhere in the world
// and the level of the hunting ground's music. The sound manager registers itself while it
// lives; with none registered nothing sounds.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/EngineSlot.h"

namespace ws {

class GameSounds {
 public:
  virtual ~GameSounds() = default;

  // By name from the clip list; a name not in it plays nothing.
  virtual void PlayAudio(Vec3 audioPos, const std::string& audioName, float volume, bool isLoop) = 0;
  // The music source's own volume; nothing happens while there is no music source.
  virtual void SetMusicVolume(float volume) = 0;

  // The sound manager, or nullptr.
  static GameSounds* Current() { return current_; }
  static void Attach(GameSounds* sounds) { current_ = sounds; }
  // Forgets `sounds` if it is the registered one (a newer manager may have replaced it).
  static void Detach(GameSounds* sounds) {
    if (current_ == sounds) current_ = nullptr;
  }

 private:
  static inline EngineSlot<GameSounds> current_;
};

}  // namespace ws
