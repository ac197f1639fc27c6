#include "weapons/SniperScript.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"

namespace ws {

void SniperScript::awake() {
  Info();
  if (!anim) anim = getComponent<Animator>();
  currentAmmo = ammo;
  Show(muzzleFlashLight, false);
  Show(WeaponAttachmentRenderers.silencerRenderer, silencer);
}

void SniperScript::start() {
  storedWeaponName = weaponName;
  initialSwayPosition = transform().localPosition();
  if (AudioSource* shoot = shootAudioSource.get()) shoot->clip = SoundClips.shootSound;
}

void SniperScript::update() {
  if (ShotMoveRunning()) return;
  const RaycastHit shot = RifleShot(gunCamera.get());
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

void SniperScript::Aim(bool up) {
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

Routine SniperScript::AutoReload() {
  co_await Wait::seconds(autoReloadDelay);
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

Routine SniperScript::ShowBulletInMag() {
  co_await Wait::seconds(showBulletInMagDelay);
  Show(bulletInMagRenderer, true);
}

void SniperScript::Reload(int count) {
  const int32_t load = count == 0 ? ammo : count;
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
