#pragma once
// The animal-finder arrow of the hunt interface: tracks the nearest living animal, follows it
// across the screen and, when it is off screen, turns to point to its side while staying 50
// units inside the screen's edges.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class AINPC;
class Camera;
class GameObject;

class NpcDetection : public Component {
 public:
  Ref<AINPC> target;
  float x = 0;  // half the screen width in pixels
  float y = 0;  // half the screen height in pixels
  Vec3 targetUIPos{0};
  Vec3 uipos{0};
  Ref<GameObject> rotateObj;  // the arrow image
  Ref<Camera> UICamera;

  void start() override;
  void onEnable() override;
  void update() override;

 private:
  void ChooseTarget();
};

}  // namespace ws
