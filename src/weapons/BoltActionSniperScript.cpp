#include "weapons/BoltActionSniperScript.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace ws {

void BoltActionSniperScript::awake() {
  if (!anim) anim = getComponent<Animator>();
  currentAmmo = ammo;
  Show(muzzleFlashLight, false);
  Show(WeaponAttachmentRenderers.silencerRenderer, silencer);
}

void BoltActionSniperScript::start() {
  initialSwayPosition = transform().localPosition();
  if (AudioSource* shoot = shootAudioSource.get()) shoot->clip = SoundClips.shootSound;
}

void BoltActionSniperScript::update() {
  if (ShotMoveRunning()) return;
  const RaycastHit shot = RifleShot(gunCamera.get());
  Aim(FingerDown() && !AimBlocked());
  isReloading = InState({"Reload Open", "Inser Shell", "Reload Close"});
  isInspecting = InState({"Inspect"});
  isShooting = InState({"Fire"});
  if (currentAmmo == 0) {
    outOfAmmo = true;
    if (autoReload && !isReloading) startRoutine(AutoReload());
  } else {
    outOfAmmo = false;
  }
  Fire(shot);
}

void BoltActionSniperScript::Aim(bool up) {
  Camera* camera = gunCamera.get();
  if (up) {
    ShowAimedAnimal(camera);
    EaseFov(camera, aimFOV, fovSpeed);
    if (scopeRenderMaterial) scopeRenderMaterial->color = defaultColor;
    isAiming = true;
    SetAimParameter("Aim", true);
    PlayAimSoundOnce(soundHasPlayed);
  } else {
    EaseFov(camera, defaultFov, fovSpeed);
    if (scopeRenderMaterial) scopeRenderMaterial->color = fadeColor;
    isAiming = false;
    SetAimParameter("Aim", false);
    soundHasPlayed = false;
  }
}

Routine BoltActionSniperScript::AutoReload() {
  co_await Wait::seconds(autoReloadDelay);
  if (outOfAmmo) PlayState("Reload Open");
  outOfAmmo = false;
  currentAmmo = ammo;
}

void BoltActionSniperScript::Reload(int count) {
  PlayState("Reload Open");
  currentAmmo = count == 0 ? ammo : count;
  outOfAmmo = false;
}

}  // namespace ws
