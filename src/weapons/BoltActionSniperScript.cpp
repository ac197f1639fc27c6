/*
 * Supplies the bolt's reload states to the scoped rifle and refills its ammunition, either after a
 * delay or on request.
 */
#include "weapons/BoltActionSniperScript.h"

namespace ws {

namespace {
constexpr const char* kReloadStates[] = {"Reload Open", "Inser Shell", "Reload Close"};
}  // namespace

BoltActionSniperScript::BoltActionSniperScript() : ScopedRifle(kReloadStates) {}

void BoltActionSniperScript::awake() {
  ScopedRifle::awake();
  Show(WeaponAttachmentRenderers.silencerRenderer, silencer);
}

Routine BoltActionSniperScript::AutoReload() {
  co_await Wait::seconds(autoReloadDelay);
  // A Reload during the wait clears outOfAmmo, so the animation is not started again.
  if (outOfAmmo) PlayState("Reload Open");
  outOfAmmo = false;
  currentAmmo = ammo;
}

void BoltActionSniperScript::Reload(int count) {
  PlayState("Reload Open");
  // A count of 0 means a full load.
  currentAmmo = count == 0 ? ammo : count;
  outOfAmmo = false;
}

}  // namespace ws
