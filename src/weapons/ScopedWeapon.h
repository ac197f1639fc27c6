#pragma once
// The frame every weapon with a sight shares: the aim ray from the crosshair, the sight raised
// while the finger is down (the camera eases to the aim field of view, the animator's aim
// parameter on, the aim sound once) and lowered when it lifts, the animation states that block
// firing, the empty magazine, then the shot on a release. What tells one weapon from another
// is data (its aim parameter and reload states) and the few steps it overrides.
#include <cstdint>
#include <span>
#include <string>

#include "weapons/WeaponBasic.h"

namespace ws {

class Camera;

class ScopedWeapon : public WeaponBasic {
 public:
  Ref<Camera> gunCamera;  // the weapon camera: its view centre is the crosshair
  float fovSpeed = 15;
  float defaultFov = 40;
  std::string weaponName;
  std::string storedWeaponName;
  bool autoReload = false;
  float autoReloadDelay = 0;
  float grenadeSpawnDelay = 0.35f;
  int32_t minRandomValue = 1;
  int32_t maxRandomValue = 5;
  bool soundHasPlayed = false;
  bool isShooting = false;  // the "Fire" state plays

  // The weapon camera when the rig names one.
  Camera* sightCamera() const override;
  // The field of view with the sight up, at the weapon's own magnification.
  virtual float AimFov() const = 0;
  // How much larger the scope shows things than the view with it down, at the step in use.
  float ScopeMagnification() const;

  void awake() override;
  void start() override;
  void update() override;

 protected:
  // `aimParameter` is the animator's flag for the raised sight; the weapon reloads while its
  // animation is in one of `reloadStates` (the array must outlive the weapon).
  ScopedWeapon(const char* aimParameter, std::span<const char* const> reloadStates);

  // That field of view at the scope's magnification in use (ScopeZoom), where the rig has one.
  float ZoomedAimFov() const;
  // The sight's own look with the sight up or down: a lens colour, a reticle.
  virtual void ShowSight(bool up) = 0;
  // This frame's aim ray result; the straight ray from the crosshair unless the weapon knows better.
  virtual RaycastHit AimShot();
  // With the magazine checked: fires on a release when the weapon may.
  virtual void Shoot(const RaycastHit& shot) = 0;
  // An empty magazine, once a frame: a magazine weapon notes it and reloads by itself if set to.
  virtual void CheckAmmo();
  // The reload the weapon starts by itself when its magazine runs empty.
  virtual Routine AutoReload() = 0;

 private:
  void Aim(bool up);

  const char* aimParameter_;
  std::span<const char* const> reloadStates_;
};

}  // namespace ws
