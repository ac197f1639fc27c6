/*
 * Fires three pellets per shot at one shared hit point and refills the whole load on reload.
 * Shoot() passes the firing checks once, then calls SendPellet() for each muzzle, which either
 * lets the pellet go as a miss or freezes time and flies it to the hit point. Both reload paths
 * end with outOfAmmo cleared and currentAmmo back at ammo.
 */
#include "weapons/PumpShotgunScript.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "core/GameManager.h"
#include "weapons/BulletScript.h"
#include "weapons/WeaponHud.h"

namespace ws {

namespace {
constexpr const char* kReloadStates[] = {"Reload Open", "Inser Shell", "Reload Close"};
}  // namespace

PumpShotgunScript::PumpShotgunScript() : ScopedWeapon("Aim Scope 1", kReloadStates) {}

void PumpShotgunScript::awake() {
  Info();
  ScopedWeapon::awake();
  scope1 = true;
  if (sightRenderers.scope1Renderer) {
    Show(sightRenderers.scope1Renderer, true);
    Show(sightRenderers.scope1RenderMesh, true);
    if (SpriteRenderer* reticle = sightRenderers.scope1SpriteRenderer.get()) {
      reticle->sprite = scope1Texture;
      reticle->transform().setLocalScale(Vec3(scope1TextureSize));
    }
  }
}

void PumpShotgunScript::start() {
  storedWeaponName = weaponName;
  ScopedWeapon::start();
}

void PumpShotgunScript::ShowSight(bool up) {
  if (SpriteRenderer* reticle = sightRenderers.scope1SpriteRenderer.get()) reticle->setEnabled(up);
}

void PumpShotgunScript::Shoot(const RaycastHit& shot) {
  // The checks run in this order: BeginShot() is not reached unless the release was taken, and a
  // refusal by either ends the shot before a pellet is made.
  if (!TakeReleaseToFire() || !BeginShot(shot, ShotSparks::RandomBurst)) return;
  for (int i = 0; i < kPellets; ++i) SendPellet(i, shot);
  OutOfAmmoDecision(BelowOfferLimit(kSpreadOfferShare, true) && !HitAnimal(shot) && !IsAd, currentAmmo);
  SpawnAt(Templates.casingTemplate, Spawnpoints.casingSpawnPoint.get());
}

void PumpShotgunScript::SendPellet(int index, const RaycastHit& shot) {
  const auto& muzzles = Spawnpoints.bulletSpawnPoint;
  // A muzzle list shorter than three gives a null here, so that pellet is logged and skipped while
  // the others still fly.
  GameObject* muzzle = index < static_cast<int>(muzzles.size()) ? muzzles[static_cast<size_t>(index)].get() : nullptr;
  if (!muzzle) {
    logError("{}: no pellet muzzle {} (Spawnpoints.bulletSpawnPoint lists {})", gameObject().name(), index,
             muzzles.size());
    return;
  }
  BulletBasic* pellet = SpawnBullet(muzzle);
  // Without a collider there is no point to fly to, so the pellet leaves as a miss before time is
  // frozen or a bullet camera shown.
  if (!shot.collider) {
    SendMiss(pellet);
    return;
  }
  engine().time().setTimeScale(0);
  if (WeaponHud* hud = WeaponHud::Current()) hud->ActiveHPShow(nullptr);
  GameManager::Get()->isShotMove = true;
  // One camera follows the shot, so pellet 0 alone switches its own on.
  if (index == 0)
    if (auto* bullet = dynamic_cast<BulletScript*>(pellet); bullet && bullet->moveCamera)
      bullet->moveCamera->gameObject().setActive(true);
  ShotFlight flight = FlightOf(pellet, MakeTrailer(muzzle->transform()), shot, Ease::InQuart);
  // In a Realistic hunt each pellet is a bullet of its own with the shotgun's drop and drift.
  AimAtZone(flight, dynamic_cast<BulletScript*>(pellet), shot);
  ShowAfter(flight.trail, kShotDelay);
  FlyBulletToHitPoint(flight);
}

Routine PumpShotgunScript::AutoReload() {
  co_await Wait::seconds(autoReloadDelay);
  // A Reload() during the wait clears outOfAmmo, and this check then keeps the reload animation
  // from playing a second time.
  if (outOfAmmo) PlayState("Reload Open");
  outOfAmmo = false;
  currentAmmo = ammo;
}

void PumpShotgunScript::Reload(int) {
  PlayState("Reload Open");
  outOfAmmo = false;
  currentAmmo = ammo;
}

}  // namespace ws
