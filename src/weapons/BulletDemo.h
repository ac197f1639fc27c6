#pragma once
// The bullet camera's rig: when the camera is first shown it drifts from `_startPos` to
// `_exitPos` beside the bullet and narrows its view, on real time, always aimed at the bullet.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Camera;
class GameObject;
class ParticleSystem;

class BulletDemo : public Component {
 public:
  Ref<GameObject> targetBullet;
  Vec3 _startPos{0};
  Vec3 _exitPos{0};
  bool ismove = true;
  float fieldView = 60;
  Ref<ws::ParticleSystem> ParticleSystem;
  // Template data that does not steer the camera.
  int index = 0;
  float _jump = 0;
  Vec3 _startPos_2{0};
  Vec3 _exitPos_2{0};
  float _jump_2 = 0;
  float exitJump = 0;
  Ref<ws::Camera> Camera;

  // Seconds of the camera's drift and of the narrowing, and their delays.
  static constexpr float kMoveDelay = 1, kMoveTime = 3, kZoomDelay = 3, kZoomTime = 1;

  void awake() override;
  void lateUpdate() override;
};

}  // namespace ws
