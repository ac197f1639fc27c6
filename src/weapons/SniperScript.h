#pragma once
// The magazine rifle. Each frame: aim ray from the crosshair, scope up while the finger is
// down, the animation flags that block firing, then WeaponBasic::Fire on a release.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "weapons/WeaponBasic.h"

namespace ws {

class Camera;
struct Material;

class SniperScript : public WeaponBasic {
 public:
  Ref<Camera> gunCamera;  // the weapon camera: its view centre is the crosshair
  float fovSpeed = 15;
  float defaultFov = 40;
  float aimFOV = 20;
  std::string weaponName;
  std::string storedWeaponName;
  bool autoReload = false;
  float autoReloadDelay = 0;
  bool hasBeenHolstered = false;
  bool holstered = false;
  float showBulletInMagDelay = 0;
  Ref<GameObject> bulletInMagRenderer;  // the bullet seen in the magazine (optional)
  float grenadeSpawnDelay = 0.35f;
  std::shared_ptr<Material> scopeRenderMaterial;  // the scope lens
  Vec4 fadeColor{0, 0, 0, 1};                     // lens with the scope down
  Vec4 defaultColor{1, 1, 1, 0};                  // lens with the scope up
  int32_t minRandomValue = 1;
  int32_t maxRandomValue = 5;
  bool soundHasPlayed = false;

  // `count` 0 is a full magazine.
  void Reload(int count) override;

  void awake() override;
  void start() override;
  void update() override;

 private:
  void Aim(bool up);
  Routine AutoReload();
  Routine ShowBulletInMag();
};

}  // namespace ws
