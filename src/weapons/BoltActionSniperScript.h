#pragma once
// The bolt-action rifle: the magazine rifle's frame, with the bolt's reload (open, insert the
// shell, close) and no magazine to show.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "weapons/WeaponBasic.h"

namespace ws {

class Camera;
struct Material;

class BoltActionSniperScript : public WeaponBasic {
 public:
  Ref<Camera> gunCamera;
  float fovSpeed = 15;
  float defaultFov = 40;
  float aimFOV = 20;
  std::string weaponName;
  std::string storedWeaponName;
  bool autoReload = false;
  float autoReloadDelay = 0;
  float grenadeSpawnDelay = 0.35f;
  std::shared_ptr<Material> scopeRenderMaterial;
  Vec4 fadeColor{0, 0, 0, 1};
  Vec4 defaultColor{1, 1, 1, 0};
  int32_t minRandomValue = 1;
  int32_t maxRandomValue = 5;
  bool soundHasPlayed = false;
  bool isShooting = false;  // the "Fire" state plays

  void Reload(int count) override;

  void awake() override;
  void start() override;
  void update() override;

 private:
  void Aim(bool up);
  Routine AutoReload();
};

}  // namespace ws
