#include "weapons/ScopeSway.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/HuntMode.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "weapons/ScopedWeapon.h"

namespace ws {

namespace {
constexpr float kAmplitudeRate = 3;  // how quickly the drift's size follows the breath, a second
}  // namespace

bool ScopeSway::Swaying(const ScopedWeapon& weapon) const {
  return weapon.enabled() && weapon.isAiming && HuntMode::IsRealistic(engine());
}

void ScopeSway::update() {
  const auto* weapon = getComponent<ScopedWeapon>();
  Camera* camera = weapon ? weapon->sightCamera() : nullptr;
  const float dt = engine().time().deltaTime();
  // Paused, frozen for a bullet camera or behind an advertisement: the view holds as it is.
  if (!camera || dt <= 0 || GameManager::Get()->isShotMove) return;
  swaying_ = Swaying(*weapon);
  // A Classic hunt (or a scope never raised) leaves the camera as the rig holds it.
  if (!swaying_ && amplitude_ == 0) return;
  if (!swaying_) {
    Settle(dt);
  } else {
    Breathe(dt);
    Drift(dt);
  }
  TurnCamera(*camera);
}

void ScopeSway::Breathe(float dt) {
  const InputSystem& input = engine().system<InputSystem>();
  const bool holding = input.getKey(Key::LeftShift);
  breathLeft_ -= dt;
  switch (breath_) {
    case Breath::Free:
      if (input.getKeyDown(Key::LeftShift)) {
        breath_ = Breath::Held;
        breathLeft_ = holdSeconds;
      }
      break;
    case Breath::Held:
      if (!holding || breathLeft_ <= 0) {
        breath_ = Breath::Winded;
        breathLeft_ = windedSeconds;
      }
      break;
    case Breath::Winded:
      if (breathLeft_ <= 0) breath_ = Breath::Free;
      break;
  }
}

void ScopeSway::Drift(float dt) {
  // How fast the arms (not the drift itself) turned since the last frame.
  const Vec3 forward = transform().forward();
  if (glm::dot(lastForward_, lastForward_) > 0) {
    const float rate = math::angle(lastForward_, forward) / dt;
    agitation_ = std::max(agitation_ - dt / settleSeconds, std::clamp(rate / fastTurn, 0.0f, 1.0f));
  }
  lastForward_ = forward;
  toNextPoint_ -= dt;
  if (toNextPoint_ <= 0) {
    Random& random = engine().random();
    point_ = Vec2(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
    toNextPoint_ = driftSeconds;
  }
  offset_ += (point_ - offset_) * std::min(1.0f, dt / driftSeconds * 2);
  amplitude_ += (WantedAmplitude() - amplitude_) * std::min(1.0f, dt * kAmplitudeRate);
}

void ScopeSway::Settle(float dt) {
  // The scope is down: the view comes back to the arms' own and the breath comes back.
  amplitude_ -= amplitude_ * std::min(1.0f, dt * kAmplitudeRate * 2);
  if (amplitude_ < 1e-4f) amplitude_ = 0;
  agitation_ = 0;
  lastForward_ = Vec3(0);
  if (breath_ == Breath::Held) {
    breath_ = Breath::Winded;
    breathLeft_ = windedSeconds;
  }
  breathLeft_ -= dt;
  if (breath_ == Breath::Winded && breathLeft_ <= 0) breath_ = Breath::Free;
}

float ScopeSway::WantedAmplitude() const {
  float share = 1 + turnSway * agitation_;
  if (breath_ == Breath::Held) share = heldSway;
  if (breath_ == Breath::Winded) share *= windedSway;
  return swayDegrees * share;
}

void ScopeSway::TurnCamera(Camera& camera) const {
  const Vec2 degrees = offset();
  camera.transform().setLocalEulerAngles(Vec3(-degrees.y, degrees.x, 0));
}

}  // namespace ws
