/*
 * Adds magazine reloads to the scoped rifle, with one animation and sound for an empty magazine
 * and another for a part-used one. AutoReload and Reload share ReloadOutOfAmmo for the empty case,
 * and both finish by setting currentAmmo and clearing outOfAmmo.
 */
#include "weapons/SniperScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"

namespace ws {

namespace {
constexpr const char* kReloadStates[] = {"Reload Out Of Ammo", "Reload Ammo Left"};
}  // namespace

SniperScript::SniperScript() : ScopedRifle(kReloadStates) {}

void SniperScript::awake() {
  Info();
  ScopedRifle::awake();
  Show(WeaponAttachmentRenderers.silencerRenderer, silencer);
}

void SniperScript::start() {
  storedWeaponName = weaponName;
  ScopedRifle::start();
}

Routine SniperScript::AutoReload() {
  co_await Wait::seconds(autoReloadDelay);
  // A manual Reload during the wait clears outOfAmmo, so the animation is not played a second
  // time.
  if (outOfAmmo) ReloadOutOfAmmo();
  outOfAmmo = false;
  currentAmmo = ammo;
}

// The empty magazine's reload: its own animation and sound, and the bullet in the magazine
// hidden until the new magazine is in.
void SniperScript::ReloadOutOfAmmo() {
  PlayState("Reload Out Of Ammo");
  PlayOn(mainAudioSource.get(), SoundClips.reloadSoundOutOfAmmo);
  if (bulletInMagRenderer) {
    Show(bulletInMagRenderer, false);
    startRoutine(ShowBulletInMag());
  }
}

Routine SniperScript::ShowBulletInMag() {
  co_await Wait::seconds(showBulletInMagDelay);
  Show(bulletInMagRenderer, true);
}

void SniperScript::Reload(int count) {
  // Zero asks for a full magazine; another count is loaded as given, so 3 leaves currentAmmo at 3.
  const int32_t load = count == 0 ? ammo : count;
  // outOfAmmo picks the animation, so it must be read before it is cleared below.
  if (outOfAmmo) {
    ReloadOutOfAmmo();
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
