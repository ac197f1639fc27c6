/*
 * Runs a scoped rifle frame by frame: update casts this frame's shot, moves the scope with the
 * finger, copies the animator's state into flags and offers the shot to Fire last. Fire reads
 * those flags and outOfAmmo, so they are brought up to date before it is called. An empty magazine
 * is refilled by the delayed AutoReload routine or by a call to Reload, and both leave outOfAmmo
 * false.
 */
#include "weapons/SniperScriptLPFP.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"

namespace ws {

void SniperScriptLPFP::awake() {
  Info();
  if (!anim) anim = getComponent<Animator>();
  currentAmmo = ammo;
  Show(muzzleFlashLight, false);
  Show(WeaponAttachmentRenderers.silencerRenderer, silencer);
}

void SniperScriptLPFP::start() {
  storedWeaponName = weaponName;
  initialSwayPosition = transform().localPosition();
  if (AudioSource* shoot = shootAudioSource.get()) shoot->clip = SoundClips.shootSound;
}

void SniperScriptLPFP::update() {
  if (ShotMoveRunning()) return;
  const RaycastHit shot = RifleShot(gunCamera.get());
  // Aim runs before the flags below are refreshed, so AimBlocked still judges by the previous
  // frame's animation state.
  Aim(FingerDown() && !AimBlocked());
  isReloading = InState({"Reload Out Of Ammo", "Reload Ammo Left"});
  isInspecting = InState({"Inspect"});
  if (currentAmmo == 0) {
    outOfAmmo = true;
    if (autoReload && !isReloading) startRoutine(AutoReload());
  } else {
    outOfAmmo = false;
  }
  Fire(shot);
}

void SniperScriptLPFP::Aim(bool up) {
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

Routine SniperScriptLPFP::AutoReload() {
  co_await Wait::seconds(autoReloadDelay);
  // Tested again after the wait because Reload may have cleared it meanwhile; the animation and
  // sound are then skipped and only the refill runs.
  if (outOfAmmo) {
    PlayState("Reload Out Of Ammo");
    PlayOn(mainAudioSource.get(), SoundClips.reloadSoundOutOfAmmo);
    if (bulletInMagRenderer) {
      Show(bulletInMagRenderer, false);
      startRoutine(ShowBulletInMag());
    }
  }
  outOfAmmo = false;
  currentAmmo = ammo;
}

Routine SniperScriptLPFP::ShowBulletInMag() {
  co_await Wait::seconds(showBulletInMagDelay);
  Show(bulletInMagRenderer, true);
}

void SniperScriptLPFP::Reload(int count) {
  // The count replaces what is in the magazine and is not added to it: with ammo 5, Reload(0)
  // leaves 5 rounds and Reload(2) leaves 2.
  const int32_t load = count == 0 ? ammo : count;
  // Chooses the animation from the state before the refill, so outOfAmmo may be cleared only after
  // this branch.
  if (outOfAmmo) {
    PlayState("Reload Out Of Ammo");
    PlayOn(mainAudioSource.get(), SoundClips.reloadSoundOutOfAmmo);
    if (bulletInMagRenderer) {
      Show(bulletInMagRenderer, false);
      startRoutine(ShowBulletInMag());
    }
  } else {
    PlayState("Reload Ammo Left");
    PlayOn(mainAudioSource.get(), SoundClips.reloadSoundAmmoLeft);
    Show(bulletInMagRenderer, true);
  }
  currentAmmo = load;
  outOfAmmo = false;
  InputSystem& input = engine().system<InputSystem>();
  input.setCursorVisible(true);
  input.setCursorLockState(CursorLockMode::None);
}

}  // namespace ws
