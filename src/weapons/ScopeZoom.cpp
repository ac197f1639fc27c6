#include "weapons/ScopeZoom.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/render/Camera.h"
#include "weapons/ScopedWeapon.h"

namespace ws {

namespace {
float halfTan(float fovDegrees) { return std::tan(glm::radians(fovDegrees) * 0.5f); }
}  // namespace

void ScopeZoom::StepBy(int by) { step_ = std::clamp(step_ + by, 0, steps() - 1); }

void ScopeZoom::StepRound() { step_ = (step_ + 1) % steps(); }

float ScopeZoom::Fov(float ownFov, float hipFov) const {
  if (step_ == 0) return ownFov;
  const float m = magnifications[static_cast<size_t>(step_ - 1)];
  if (m <= 0) return ownFov;
  return glm::degrees(2 * std::atan(halfTan(hipFov) / m));
}

float ScopeZoom::Magnification(float ownFov, float hipFov) const {
  return step_ == 0 ? MagnificationOf(ownFov, hipFov) : magnifications[static_cast<size_t>(step_ - 1)];
}

float ScopeZoom::MagnificationOf(float fov, float hipFov) {
  const float t = halfTan(fov);
  return t > 0 ? halfTan(hipFov) / t : 1;
}

float ScopeZoom::FitScale(float fov, float ownFov) {
  const float own = halfTan(ownFov);
  return own > 0 ? std::min(1.0f, halfTan(fov) / own) : 1.0f;
}

void ScopeZoom::lateUpdate() {
  GameObject* fit = sightFit.get();
  const auto* weapon = getComponent<ScopedWeapon>();
  const Camera* camera = weapon ? weapon->sightCamera() : nullptr;
  if (!fit || !camera) return;
  const float k = FitScale(camera->fieldOfView, weapon->AimFov());
  fit->transform().setLocalScale(Vec3(k, k, 1));
}

void ScopeZoom::update() {
  // The rig stands in the level before the hunt starts: the wheel belongs to the home screen then.
  const ScopedWeapon* weapon = getComponent<ScopedWeapon>();
  if (!weapon || !weapon->enabled()) return;
  // Paused, frozen for a bullet camera or behind an advertisement: the scope stays as it is.
  if (engine().time().timeScale() == 0) return;
  InputSystem& input = engine().system<InputSystem>();
  // A mouse's notch is one step; a touchpad's small scrolls add up to one.
  const float wheel = input.mouseScrollDelta().y;
  if (wheel * wheelLeft_ < 0) wheelLeft_ = 0;
  wheelLeft_ += wheel;
  while (wheelLeft_ >= 1) {
    StepBy(1);
    wheelLeft_ -= 1;
  }
  while (wheelLeft_ <= -1) {
    StepBy(-1);
    wheelLeft_ += 1;
  }
  if (input.getKeyDown(Key::Z)) StepRound();
}

}  // namespace ws
