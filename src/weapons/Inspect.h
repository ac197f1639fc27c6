#pragma once
// Makes the weapon play its idle gesture every few seconds while the rig is shown before the
// hunt; when the hunt starts the game manager disables it and the weapon plays its draw.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Animator;

class Inspect : public Component {
 public:
  Ref<Animator> _gunanimator;
  float waitTime = 10;
  float InspectTime = 0;  // seconds since the last gesture

  void start() override;
  void update() override;
  void onDisable() override;

 private:
  Animator* GunAnimator();
};

}  // namespace ws
