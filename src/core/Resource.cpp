/*
 * Keeps the latest awakened Resource reachable through a static pointer and looks up its gunObjs
 * by gunid.
 */
#include "core/Resource.h"

namespace ws {

Resource* Resource::resource = nullptr;

const GunObj* Resource::Find(int gunid) const {
  for (const GunObj& g : gunObjs)
    if (g.gunid == gunid) return &g;
  return nullptr;
}

void Resource::awake() { resource = this; }

void Resource::onDestroy() {
  if (resource == this) resource = nullptr;
}

}  // namespace ws
