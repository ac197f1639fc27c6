#pragma once
// A rifle with a scope: the lens clears as the scope comes up and darkens as it goes down, the
// aim follows the bullet's own path in a Realistic hunt, and a release sends one bullet
// (WeaponBasic::Fire).
#include <memory>
#include <span>

#include "platform/core/Math.h"
#include "weapons/ScopedWeapon.h"

namespace ws {

struct Material;

class ScopedRifle : public ScopedWeapon {
 public:
  float aimFOV = 20;
  std::shared_ptr<Material> scopeRenderMaterial;  // the scope lens
  Vec4 fadeColor{0, 0, 0, 1};                     // lens with the scope down
  Vec4 defaultColor{1, 1, 1, 0};                  // lens with the scope up

 protected:
  explicit ScopedRifle(std::span<const char* const> reloadStates);

  float AimFov() const override { return aimFOV; }
  void ShowSight(bool up) override;
  RaycastHit AimShot() override;
  void Shoot(const RaycastHit& shot) override { Fire(shot); }
};

}  // namespace ws
