/*
 * Fires one rocket at a time and reloads the launcher while rounds remain. Shoot() takes a round
 * from both counts, then either freezes time and flies the rocket to the hit point, or launches it
 * free when nothing was hit. CheckAmmo() and Reload() each start two routines side by side, one
 * refilling the load and one hiding the loaded rocket for a while; outOfAmmo marks a reload in
 * progress.
 */
#include "weapons/RocketLauncherScript.h"

#include "core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "weapons/ProjectileScript.h"
#include "weapons/WeaponHud.h"

namespace ws {

namespace {
constexpr const char* kReloadStates[] = {"Reload"};
}  // namespace

RocketLauncherScript::RocketLauncherScript() : ScopedWeapon("Aim", kReloadStates) {
  grenadeSpawnDelay = 0;
}

void RocketLauncherScript::CheckAmmo() {
  // Setting outOfAmmo at once keeps further calls from starting the routines again during the
  // wait. With bulletcount at zero no reload begins.
  if (currentAmmo <= 0 && !outOfAmmo && bulletcount > 0) {
    outOfAmmo = true;
    startRoutine(AutoReload());
    startRoutine(ShowProjectile());
  }
}

void RocketLauncherScript::Shoot(const RaycastHit& shot) {
  // The count is tested first, so an empty launcher does not use up the release.
  if (bulletcount <= 0 || !TakeReleaseToFire()) return;
  startRoutine(MuzzleFlashLight());
  const bool animal = HitAnimal(shot);
  if (!animal) PlayState("Fire");
  InstanceMuzzleParsystem();
  if (enableSparks) EmitSparks(engine().random().range(1, 6));

  GameManager* gm = GameManager::Get();
  BulletBasic* made = getBullet();
  auto* rocket = dynamic_cast<ProjectileScript*>(made);
  currentAmmo -= 1;
  // Lowered before the display and the out-of-ammo decision read it: firing with 5 left shows 4,
  // and the last round passes 0.
  bulletcount -= 1;
  PlayOn(shootAudioSource.get(), SoundClips.shootSound);
  if (WeaponHud* hud = WeaponHud::Current()) hud->ResetBulletShow(bulletcount);
  if (made) made->weapon = gm->weapon;

  if (shot.collider) {
    engine().time().setTimeScale(0);
    if (WeaponHud* hud = WeaponHud::Current()) hud->ActiveHPShow(nullptr);
    Show(SkinnedMesh, false);
    if (rocket) Show(rocket->moveCamera, true);
    gm->isShotMove = true;
    const ShotFlight flight = FlightOf(made, nullptr, shot, Ease::InQuart);
    // The rocket stays at the hit point; touching the animal there sets it off.
    FlyToHitPoint(flight, [this] { Show(SkinnedMesh, true); });
  } else {
    engine().time().setTimeScale(1);
    if (rocket) {
      // A free flight needs this flag and m_Start(); the branch above does neither, as the rocket
      // there is carried to its target.
      rocket->isUseFore = true;
      rocket->m_Start();
    }
    PlayShootMiss();
  }

  OutOfAmmoDecision(BelowOfferLimit(kSpreadOfferShare, true) && !animal && !IsAd, bulletcount);
}

Routine RocketLauncherScript::AutoReload() {
  co_await Wait::seconds(autoReloadDelay);
  if (outOfAmmo) {
    PlayState("Reload");
    PlayOn(mainAudioSource.get(), SoundClips.reloadSound);
  }
  outOfAmmo = false;
  currentAmmo = ammo;
}

Routine RocketLauncherScript::ShowProjectile() {
  Show(projectileRenderer, false);
  co_await Wait::seconds(showProjectileDelay);
  Show(projectileRenderer, true);
}

void RocketLauncherScript::Reload(int) {
  Info();
  // Set before the routine starts, because AutoReload() plays the animation and sound only if the
  // flag still stands after its delay. It also holds CheckAmmo() off meanwhile.
  outOfAmmo = true;
  startRoutine(AutoReload());
  startRoutine(ShowProjectile());
}

}  // namespace ws
