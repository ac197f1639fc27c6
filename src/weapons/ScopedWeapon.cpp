/*
 * Runs a sighted weapon's frame: cast the aim ray, raise or lower the sight, read the animation
 * states, check the magazine, then offer the shot. Derived weapons supply the steps that differ
 * through virtual calls. A ScopeZoom beside the weapon, if present, sets how far the raised view
 * narrows.
 */
#include "weapons/ScopedWeapon.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "weapons/ScopeZoom.h"

namespace ws {

// Only the pointer to the parameter name is kept, so that string must outlive the weapon too.
ScopedWeapon::ScopedWeapon(const char* aimParameter, std::span<const char* const> reloadStates)
    : aimParameter_(aimParameter), reloadStates_(reloadStates) {}

Camera* ScopedWeapon::sightCamera() const {
  if (Camera* own = gunCamera.get()) return own;
  return WeaponBasic::sightCamera();
}

void ScopedWeapon::awake() {
  if (!anim) anim = getComponent<Animator>();
  currentAmmo = ammo;
  Show(muzzleFlashLight, false);
}

void ScopedWeapon::start() {
  initialSwayPosition = transform().localPosition();
  if (AudioSource* shoot = shootAudioSource.get()) shoot->clip = SoundClips.shootSound;
}

void ScopedWeapon::update() {
  if (ShotMoveRunning()) return;
  const RaycastHit shot = AimShot();
  Aim(FingerDown() && !AimBlocked());
  // Refreshed before CheckAmmo, which reads it to avoid starting another reload while one plays.
  isReloading = InState(reloadStates_);
  isInspecting = InState({"Inspect"});
  isShooting = InState({"Fire"});
  CheckAmmo();
  Shoot(shot);
}

RaycastHit ScopedWeapon::AimShot() { return ShotRay(gunCamera.get()); }

void ScopedWeapon::CheckAmmo() {
  if (currentAmmo == 0) {
    outOfAmmo = true;
    if (autoReload && !isReloading) startRoutine(AutoReload());
  } else {
    outOfAmmo = false;
  }
}

float ScopedWeapon::ZoomedAimFov() const {
  const ScopeZoom* zoom = getComponent<ScopeZoom>();
  // With defaultFov 40, a 4x step gives 2 * atan(tan(20°) / 4), about 10.4 degrees.
  return zoom ? zoom->Fov(AimFov(), defaultFov) : AimFov();
}

float ScopedWeapon::ScopeMagnification() const {
  const ScopeZoom* zoom = getComponent<ScopeZoom>();
  return zoom ? zoom->Magnification(AimFov(), defaultFov) : ScopeZoom::MagnificationOf(AimFov(), defaultFov);
}

void ScopedWeapon::Aim(bool up) {
  Camera* camera = gunCamera.get();
  if (up) {
    ShowAimedAnimal(camera);
    EaseFov(camera, ZoomedAimFov(), fovSpeed);
    ShowSight(true);
    isAiming = true;
    SetAimParameter(aimParameter_, true);
    PlayAimSoundOnce(soundHasPlayed);
  } else {
    EaseFov(camera, defaultFov, fovSpeed);
    ShowSight(false);
    isAiming = false;
    SetAimParameter(aimParameter_, false);
    // Rearms the aim sound for the next raise.
    soundHasPlayed = false;
  }
}

}  // namespace ws
