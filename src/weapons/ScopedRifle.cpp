/*
 * Switches the lens between its two colours and aims through RifleShot, leaving the order of each
 * frame's steps to ScopedWeapon::update.
 */
#include "weapons/ScopedRifle.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace ws {

ScopedRifle::ScopedRifle(std::span<const char* const> reloadStates) : ScopedWeapon("Aim", reloadStates) {}

void ScopedRifle::ShowSight(bool up) {
  if (scopeRenderMaterial) scopeRenderMaterial->color = up ? defaultColor : fadeColor;
}

RaycastHit ScopedRifle::AimShot() { return RifleShot(gunCamera.get()); }

}  // namespace ws
