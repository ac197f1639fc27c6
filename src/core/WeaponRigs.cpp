/*
 * Linear lookup of rigs, plus a shared slot for the registry.
 */
#include "core/WeaponRigs.h"

namespace ws {

EngineSlot<WeaponRigs> WeaponRigs::resource;

const GunObj* WeaponRigs::Find(int gunid) const {
  for (const GunObj& g : gunObjs)
    if (g.gunid == gunid) return &g;
  return nullptr;
}

void WeaponRigs::awake() { resource = this; }

void WeaponRigs::onDestroy() {
  // A newer registry may already hold the slot; leave it then.
  if (resource == this) resource = nullptr;
}

}  // namespace ws
