#pragma once
// Fades a part of the hunt's display (the score panel) while the bullet camera follows a shot, so
// that it does not hide the animal the shot flies to, and brings it back as the shot ends.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class CanvasGroup;

class BulletCameraFade : public Component {
 public:
  Ref<CanvasGroup> group;  // what fades; the group on this object when not set
  float alpha = 0.15f;     // how much of it shows during the shot
  float seconds = 0.15f;   // real seconds a fade takes (game time stands still during the shot)

  void start() override;
  void update() override;
};

}  // namespace ws
