#pragma once
// The rocket launcher (weapon 1004): one rocket per load, the whole stock counted in
// `bulletcount`, no cool-down. A shot at an animal carries the rocket to it in frozen time and
// leaves it there to explode on contact; a miss launches it free.
#include "weapons/WeaponBasic.h"

namespace ws {

class Camera;

class RocketLauncherScript : public WeaponBasic {
 public:
  Ref<Camera> gunCamera;
  float fovSpeed = 15;
  float defaultFov = 40;
  float aimFov = 18;
  Ref<GameObject> projectileRenderer;  // the rocket seen in the launcher
  float autoReloadDelay = 0;
  float showProjectileDelay = 0;
  float grenadeSpawnDelay = 0;
  int32_t minRandomValue = 1;
  int32_t maxRandomValue = 5;
  Ref<GameObject> SkinnedMesh;  // hidden while a rocket flies in a bullet-camera shot
  bool soundHasPlayed = false;

  // Refills the whole stock from the table; the argument is not used.
  void Reload(int index) override;

  void awake() override;
  void start() override;
  void update() override;

 private:
  void Aim(bool up);
  Routine AutoReload();
  Routine ShowProjectile();
  void Shoot(const RaycastHit& shot);
};

}  // namespace ws
