#pragma once
// The rocket launcher (weapon 1004): one rocket per load, the whole stock counted in
// `bulletcount`, no cool-down. A shot at an animal carries the rocket to it in frozen time and
// leaves it there to explode on contact; a miss launches it free.
#include "weapons/ScopedWeapon.h"

namespace ws {

class RocketLauncherScript : public ScopedWeapon {
 public:
  float aimFov = 18;
  Ref<GameObject> projectileRenderer;  // the rocket seen in the launcher
  float showProjectileDelay = 0;
  Ref<GameObject> SkinnedMesh;  // hidden while a rocket flies in a bullet-camera shot

  RocketLauncherScript();

  // Refills the whole stock from the table; the argument is not used.
  void Reload(int index) override;
  // The rocket's motor holds it on its line: no drop, no drift, and its blast strikes no zone.
  bool FallingShot() const override { return false; }

 protected:
  float AimFov() const override { return aimFov; }
  void ShowSight(bool) override {}
  // An empty launcher reloads at once while rockets are left in the stock.
  void CheckAmmo() override;
  void Shoot(const RaycastHit& shot) override;
  Routine AutoReload() override;

 private:
  Routine ShowProjectile();
};

}  // namespace ws
