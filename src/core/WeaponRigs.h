#pragma once
// The weapon rigs of a level scene by weapon id. The registry of the newest scene is the one
// WeaponRigs::Get() returns.
#include <vector>

#include "core/GunObj.h"
#include "platform/scene/Component.h"
#include "platform/scene/EngineSlot.h"

namespace ws {

class SaveManager;

class WeaponRigs : public Component {
 public:
  static WeaponRigs* Get() { return resource; }

  std::vector<GunObj> gunObjs;
  std::vector<GunObj> showGun;
  bool isopen = false;

  // The first entry with that weapon id, or nullptr.
  const GunObj* Find(int gunid) const;

  void awake() override;
  void onDestroy() override;

 private:
  static EngineSlot<WeaponRigs> resource;
  ws::SaveManager* SaveManager = nullptr;
};

}  // namespace ws
