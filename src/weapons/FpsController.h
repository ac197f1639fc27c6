#pragma once
// The first-person controller on the root of every weapon rig; that root is the player's body.
// Dragging the first touch turns the body left and right and the arms (weapon and camera) up
// and down, within fixed limits; the keyboard axes move, run and jump it, which a phone never
// sends. It registers the rig with the game manager as the source of every shot.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "weapons/FpsInput.h"
#include "platform/scene/EngineSlot.h"

namespace ws {

class AudioSource;
class CapsuleCollider;
class Collider;
class GameObject;
class InputSystem;
class Rigidbody;

class FpsController : public Component {
 public:
  static EngineSlot<FpsController> _instance;

  Ref<GameObject> arms;
  Vec3 armPosition{0};
  std::shared_ptr<AudioClip> walkingSound;
  std::shared_ptr<AudioClip> runningSound;
  float walkingSpeed = 5;
  float runningSpeed = 9;
  float movementSmoothness = 0.125f;
  float jumpForce = 35;
  float mouseSensitivity = 7;
  float rotationSmoothness = 0.05f;
  float minVerticalAngle = -90;
  float maxVerticalAngle = 90;
  float minHorAngle = -90;
  float maxHorAngle = 90;
  FpsInput input;
  bool IsMove = true;
  Ref<GameObject> playerCanvas;  // this rig's hunt canvas, shown when the hunt starts
  Vec3 _startAngle{0};           // the rig's starting local angles, noted by the wave manager
  float currentXSpeed = 0;       // smoothed turning speeds, pixels per second
  float currentYSpeed = 0;
  float recoverTime = 0.2f;      // smoothing rate of the turning speeds
  float rotSpeedScalar = 0.2f;   // degrees per pixel of smoothed drag
  float minXValue = -60;         // limits of the body's yaw
  float maxXValue = 60;
  float minYValue = -60;         // limits of the arms' pitch
  float maxYValue = 60;

  // Set-up right after the rig is created: the body never tips over.
  void m_start();
  bool grounded() const { return _isGrounded; }
  Rigidbody* body() const;

  void start() override;
  void update() override;
  void lateUpdate() override;
  void fixedUpdate() override;
  void onCollisionStay(const Collision& collision) override;
  void onDestroy() override;

 private:
  InputSystem& Input() const;
  void TurnFromTouch();
  // Turns the body and arms by `degrees` (yaw, pitch up) without the finger (LookAround).
  void LookAroundBy(Vec2 degrees);
  void ClampLook();
  void PlaceArms();
  void Jump();
  void Footsteps();
  // A hit on a collider other than the body's own among `hits`.
  bool HitsOther(int count, const std::array<RaycastHit, 8>& hits) const;

  Ref<Rigidbody> _rigidbody;
  Ref<CapsuleCollider> _collider;
  Ref<AudioSource> _audioSource;
  float _rotationX = 0, _rotationY = 0;  // angle smoothers; the touch look does not use them
  float _velocityX = 0, _velocityZ = 0;  // horizontal velocity smoothers
  float _velocityXSpeed = 0, _velocityZSpeed = 0;
  bool _isGrounded = false;
  std::array<RaycastHit, 8> _groundCastResults{};
  std::array<RaycastHit, 8> _wallCastResults{};
};

}  // namespace ws
