#pragma once
// Start-up component of the first scene: loads the game data once and keeps it in lists that the
// whole game reads. Its object lives across scene loads; the lists go with it, and each engine
// has lists of its own.
#include <memory>
#include <vector>

#include "core/GameDB.h"
#include "core/LevelLockData.h"
#include "platform/scene/Component.h"
#include "platform/scene/EngineList.h"
#include "platform/scene/EngineSlot.h"
#include "platform/scene/EngineValue.h"

namespace ws {

class GameTables : public Component {
 public:
  // The tables read (kept by the lists' engine, see below).
  static EngineSlot<ws::GameDB> GameDB;
  // The data's own lists (shared records, not copies).
  static EngineList<std::shared_ptr<Level>> levels;
  static EngineList<std::shared_ptr<NPC>> nPCs;
  static EngineList<std::shared_ptr<Gun>> guns;
  static EngineList<std::shared_ptr<Shop>> shops;
  static EngineList<LevelLockData> levelLockDatas;

  // Loads "AssetsBundle/Data" and fills the lists; throws ContentError when it cannot.
  static void Create();
  // Fills the lists from tables already read (Create() ends here).
  static void Use(std::shared_ptr<ws::GameDB> db);
  static void Clear();
  static bool Loaded();

  // Lookups take the first record that matches; nullptr when none does.
  static std::shared_ptr<Level> FindLevel(int id);
  static std::shared_ptr<NPC> FindNpc(int id);
  static std::shared_ptr<Gun> FindGun(int id);
  static std::shared_ptr<Shop> FindShop(int id);
  static const LevelLockData* FindLevelLock(int levelId);

  void awake() override;
  void onDestroy() override;

 private:
  static EngineValue<std::shared_ptr<ws::GameDB>> heldDB_;
};

}  // namespace ws
