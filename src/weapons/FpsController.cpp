/*
 * Drives the player's body and view. Physics steps move the body by velocity changes, update
 * places the arms and handles jumping and footsteps, and lateUpdate turns the view and then limits
 * it. Yaw is applied to this object and pitch to its first child, the arms, so the body stays
 * upright. `_isGrounded` links the parts: fixedUpdate clears it, onCollisionStay sets it again,
 * and Jump and Footsteps read it. A GameManager must exist before start runs.
 */
#include "weapons/FpsController.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/PlayerSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "weapons/LookAround.h"
#include "weapons/TouchMove.h"
#include "weapons/WeaponBasic.h"

namespace ws {

EngineSlot<FpsController> FpsController::_instance;

namespace {
// A local angle in [0, 360) as a signed one in (-180, 180].
float signedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
}  // namespace

Rigidbody* FpsController::body() const { return _rigidbody.get(); }

InputSystem& FpsController::Input() const { return engine().system<InputSystem>(); }

void FpsController::m_start() {
  _rigidbody = getComponent<Rigidbody>();
  // Contacts must not tip the body over; the code turns it through its transform instead.
  if (Rigidbody* body = _rigidbody.get()) body->freezeRotation = true;
  _collider = getComponent<CapsuleCollider>();
  _audioSource = getComponent<AudioSource>();
}

void FpsController::start() {
  _instance = this;
  if (transform().childCount() > 0) arms = &transform().child(0)->gameObject();
  // The components are fetched here only if m_start has not already found the audio source.
  if (!_audioSource) m_start();
  if (AudioSource* audio = _audioSource.get()) {
    audio->clip = walkingSound;
    audio->loop = true;
  }
  _rotationX = _rotationY = 0;
  _velocityX = _velocityZ = 0;
  _velocityXSpeed = _velocityZSpeed = 0;
  if (TouchMove::_instance && !TouchMove::_instance->ModileEnable)
    Input().setCursorLockState(CursorLockMode::Locked);
  GameManager::Get()->weapon = &gameObject();
  minVerticalAngle = -70;
  maxVerticalAngle = 40;
  minHorAngle = -60;
  maxHorAngle = 60;
}

void FpsController::update() {
  PlaceArms();
  Jump();
  Footsteps();
}

void FpsController::PlaceArms() {
  GameObject* a = arms.get();
  if (!a) return;
  // `armPosition` is an offset in the body's own space, so it is scaled and rotated with the body
  // before being added to its position.
  a->transform().setPosition(transform().position() + transform().rotation() * (armPosition * transform().lossyScale()));
}

void FpsController::Jump() {
  Rigidbody* body = _rigidbody.get();
  // A hunter held at the spawn point does not hop either: jumping goes with walking.
  if (!IsMove || !body || !_isGrounded || !input.Jump(Input())) return;
  // Cleared at once, so a further frame before the next physics step cannot add a second impulse.
  _isGrounded = false;
  body->addForce(Vec3(0, 1, 0) * jumpForce, ForceMode::Impulse);
}

void FpsController::Footsteps() {
  AudioSource* audio = _audioSource.get();
  Rigidbody* body = _rigidbody.get();
  if (!audio || !body) return;
  const Vec3 v = body->velocity();
  // This compares the squared speed, so steps sound above roughly 0.32 units per second. Vertical
  // speed counts too.
  if (_isGrounded && glm::dot(v, v) > 0.1f) {
    std::shared_ptr<AudioClip> wanted = input.Run(Input()) ? runningSound : walkingSound;
    // Assigned only on a change between walking and running, so an unchanged loop plays on
    // undisturbed.
    if (audio->clip != wanted) audio->clip = wanted;
    if (!audio->isPlaying()) audio->play();
  } else if (audio->isPlaying()) {
    audio->pause();
  }
}

void FpsController::lateUpdate() {
  TurnFromTouch();
  ClampLook();
  if (TouchMove::_instance) TouchMove::_instance->Setm_PreviousTouchPos();
}

void FpsController::TurnFromTouch() {
  InputSystem& in = Input();
  const float dt = engine().time().deltaTime();
  GameManager* gm = GameManager::Get();
  // With the clock stopped there is no speed to speak of: the view holds still.
  if (in.getMouseButton(0) && !gm->isShotMove && dt > 0) {
    const Vec2 moved = in.touchCount() > 0 ? in.getTouch(0).deltaPosition : in.mouseDelta();
    // The movement becomes pixels per second and is approached gradually. With 10 pixels in 0.02 s
    // and `recoverTime` 10, the goal is 500, the blend 0.2, and a speed of 0 rises to 100.
    // Releasing the button drops the speed to 0 with no coasting.
    currentXSpeed = math::lerp(currentXSpeed, moved.x / dt, recoverTime * dt);
    currentYSpeed = math::lerp(currentYSpeed, moved.y / dt, recoverTime * dt);
  } else {
    currentXSpeed = 0;
    currentYSpeed = 0;
  }
  // The player's sensitivity (its own one while the scope is up) and invert scale the turn.
  const WeaponBasic* weapon = gm->WeaponBasic.get();
  const Vec2 turn = PlayerSettings::Current(engine().settings()).TurnPerPixel(rotSpeedScalar, weapon && weapon->isAiming);
  transform().rotate(Vec3(0, dt * currentXSpeed * turn.x, 0));
  // Pitch is negated because a positive turn about x looks down, while an upward drag should look
  // up.
  if (GameObject* a = arms.get()) a->transform().rotate(Vec3(-dt * currentYSpeed * turn.y, 0, 0));
  // The keys and the middle button turn as the finger would at the player's sensitivity.
  if (!gm->isShotMove && dt > 0 && rotSpeedScalar > 0) LookAroundBy(LookAround::Turn(in, dt) * turn / rotSpeedScalar);
}

void FpsController::LookAroundBy(Vec2 degrees) {
  if (degrees == Vec2(0)) return;
  transform().rotate(Vec3(0, degrees.x, 0));
  if (GameObject* a = arms.get()) a->transform().rotate(Vec3(-degrees.y, 0, 0));
}

void FpsController::ClampLook() {
  // Angles are made signed before limiting. With limits of -60 and 60, a yaw of 350 becomes -10
  // and is kept; unsigned, it would jump to 60. Writing the result back with zeros also removes
  // any tilt from the other two axes.
  const float yaw = std::clamp(signedAngle(transform().localEulerAngles().y), minXValue, maxXValue);
  transform().setLocalEulerAngles(Vec3(0, yaw, 0));
  if (GameObject* a = arms.get()) {
    const float pitch = std::clamp(signedAngle(a->transform().localEulerAngles().x), minYValue, maxYValue);
    a->transform().setLocalEulerAngles(Vec3(pitch, 0, 0));
  }
}

void FpsController::fixedUpdate() {
  Rigidbody* body = _rigidbody.get();
  if (!body) return;
  InputSystem& in = Input();
  // Move fills the sideways x and Strafe the forward z. Normalising keeps diagonals no faster: (1,
  // 1) becomes about (0.71, 0.71).
  Vec3 direction = math::normalizedOrZero(Vec3(input.Move(in), 0, input.Strafe(in)));
  const float speed = input.Run(in) ? runningSpeed : walkingSpeed;
  const Vec3 target = transform().transformDirection(direction) * speed;

  if (!_isGrounded) {
    if (CapsuleCollider* capsule = _collider.get()) {
      Vec3 lo, hi;
      capsule->worldBounds(lo, hi);
      const Vec3 centre = (lo + hi) * 0.5f;
      const float radius = capsule->worldRadius();
      // Distance from the centre to the middle of each round cap: a height of 2 and a radius of
      // 0.5 give 0.5. The cast then looks 0.02 units ahead.
      const float half = capsule->worldHeight() * 0.5f - radius;
      const Vec3 step = math::normalizedOrZero(target);
      int n = engine().system<PhysicsWorld>().capsuleCastNonAlloc(
          centre + Vec3(0, half, 0), centre - Vec3(0, half, 0), radius, step, _wallCastResults, 0.04f * radius,
          kAllLayers, QueryTriggerInteraction::Ignore);
      // In the air, pushing against a wall could hold the body up by friction, so this step adds
      // no force and forgets the smoothing. Without a movement direction the hits are ignored.
      if (glm::dot(step, step) > 0 && HitsOther(n, _wallCastResults)) {
        _velocityX = _velocityZ = 0;
        _velocityXSpeed = _velocityZSpeed = 0;
        _wallCastResults.fill({});
        return;
      }
      _wallCastResults.fill({});
    }
  }

  const Vec3 v = body->velocity();
  const float dt = engine().time().fixedDeltaTime();
  // Smoothing starts from the body's real velocity, so collisions are taken into account, while
  // the two speed fields carry the damping from step to step.
  _velocityX = math::smoothDamp(v.x, target.x, _velocityXSpeed, movementSmoothness, INFINITY, dt);
  _velocityZ = math::smoothDamp(v.z, target.z, _velocityZSpeed, movementSmoothness, INFINITY, dt);
  // Only the difference is added: going from 2 to a smoothed 2.5 adds 0.5, whatever the mass. The
  // y part is 0, which leaves falling and jumping alone.
  if (IsMove) body->addForce(Vec3(_velocityX - v.x, 0, _velocityZ - v.z), ForceMode::VelocityChange);
  // Ground has to be proved again by a contact after each step, or walking off an edge would still
  // allow a jump.
  _isGrounded = false;
}

bool FpsController::HitsOther(int count, const std::array<RaycastHit, 8>& hits) const {
  // A cast that starts inside the player's own capsule may report it, so that collider does not
  // count as wall or ground.
  for (int i = 0; i < count; ++i)
    if (hits[i].collider && hits[i].collider != _collider.get()) return true;
  return false;
}

void FpsController::onCollisionStay(const Collision&) {
  CapsuleCollider* capsule = _collider.get();
  if (!capsule) return;
  Vec3 lo, hi;
  capsule->worldBounds(lo, hi);
  const Vec3 centre = (lo + hi) * 0.5f;
  const Vec3 extents = (hi - lo) * 0.5f;
  // Slightly narrower than the body, so a wall touching its side is not taken for ground. With
  // extents of 0.5 and 1, the radius is 0.49 and the distance 0.755, so the sphere reaches 1.245
  // below the centre, 0.245 past the feet.
  const float radius = extents.x - 0.01f;
  const float distance = extents.y - radius * 0.5f;
  int n = engine().system<PhysicsWorld>().sphereCastNonAlloc(centre, radius, Vec3(0, -1, 0), _groundCastResults,
                                                             distance, kAllLayers, QueryTriggerInteraction::Ignore,
                                                             capsule);
  if (HitsOther(n, _groundCastResults)) _isGrounded = true;
  _groundCastResults.fill({});
}

void FpsController::onDestroy() {
  // A controller started later may have taken the slot already, and its entry must survive.
  if (_instance == this) _instance = nullptr;
}

}  // namespace ws
