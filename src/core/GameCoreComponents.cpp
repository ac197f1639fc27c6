/*
 * Fills the given registry with the game core's component types, each under a text name, and binds
 * members of WeaponRigs and HitZone to field names.
 */
#include "core/GameCoreComponents.h"

#include "core/EventCenter.h"
#include "core/GameManager.h"
#include "core/GameTables.h"
#include "core/HitZone.h"
#include "core/WeaponRigs.h"
#include "core/SaveManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "core/UIEventListener.h"

namespace ws {

void registerGameCoreComponents(ComponentRegistry& registry) {
  registry.add<GameTables>("GameTables");
  registry.add<SaveManager>("SaveManager");
  registry.add<GameManager>("GameManager");
  // Just the members listed here get a field name; a new one needs its own line.
  registry.add<WeaponRigs>("WeaponRigs")
      .field("gunObjs", &WeaponRigs::gunObjs)
      .field("showGun", &WeaponRigs::showGun)
      .field("isopen", &WeaponRigs::isopen);
  registry.add<UIEventListener>("UIEventListener");
  registry.add<HitZone>("HitZone").field("zone", &HitZone::zone);
}


}  // namespace ws
