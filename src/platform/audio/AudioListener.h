#pragma once
// Where sounds are heard from: the position and facing of its object (the main camera carries
// it). The volume over every sound is the listener volume of the engine's audio system.
#include "platform/scene/Component.h"

namespace ws {

class AudioListener : public Component {
 public:
  // The listener volume of the current engine, 0 to 1.
  static float volume();
  static void setVolume(float volume);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  bool registered_ = false;
};

}  // namespace ws
