#include "core/GameTables.h"

#include "platform/core/ContentError.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace ws {

EngineSlot<ws::GameDB> GameTables::GameDB;
EngineValue<std::shared_ptr<ws::GameDB>> GameTables::heldDB_;
EngineList<std::shared_ptr<Level>> GameTables::levels;
EngineList<std::shared_ptr<NPC>> GameTables::nPCs;
EngineList<std::shared_ptr<Gun>> GameTables::guns;
EngineList<std::shared_ptr<Shop>> GameTables::shops;
EngineList<LevelLockData> GameTables::levelLockDatas;

bool GameTables::Loaded() { return GameDB.get() != nullptr; }

void GameTables::Create() {
  Resources& resources = Engine::get().resources();
  auto file = resources.require("AssetsBundle/Data", {".json"});
  Use(std::make_shared<ws::GameDB>(GameDB::fromFile(file)));
}

void GameTables::Use(std::shared_ptr<ws::GameDB> db) {
  heldDB_.get() = std::move(db);
  GameDB = heldDB_.get().get();
  levelLockDatas.clear();
  levels = GameDB->levels;
  nPCs = GameDB->nPCs;
  guns = GameDB->guns;
  shops = GameDB->shops;
  // Each level introduces at most one kind: the first in table order with that LockLevel.
  for (const auto& npc : nPCs) {
    if (npc->LockLevel <= 0 || FindLevelLock(npc->LockLevel)) continue;
    levelLockDatas.push_back({npc->LockLevel, npc->ID, npc->Icon});
  }
}

void GameTables::Clear() {
  // Whatever goes after its engine has nothing left to clear.
  if (!Engine::exists()) return;
  GameDB = nullptr;
  heldDB_.get().reset();
  levels.clear();
  nPCs.clear();
  guns.clear();
  shops.clear();
  levelLockDatas.clear();
}

namespace {
template <class T>
std::shared_ptr<T> firstWithId(const std::vector<std::shared_ptr<T>>& list, int id) {
  for (const auto& r : list)
    if (r->ID == id) return r;
  return nullptr;
}
}  // namespace

std::shared_ptr<Level> GameTables::FindLevel(int id) { return firstWithId(levels.get(), id); }
std::shared_ptr<NPC> GameTables::FindNpc(int id) { return firstWithId(nPCs.get(), id); }
std::shared_ptr<Gun> GameTables::FindGun(int id) { return firstWithId(guns.get(), id); }
std::shared_ptr<Shop> GameTables::FindShop(int id) { return firstWithId(shops.get(), id); }

const LevelLockData* GameTables::FindLevelLock(int levelId) {
  for (const auto& l : levelLockDatas)
    if (l.levelId == levelId) return &l;
  return nullptr;
}

// Nothing can run without the tables: a broken table file is a content error for the app to
// report (it names the file and the field) before it stops.
void GameTables::awake() {
  Create();
  engine().dontDestroyOnLoad(&gameObject());
}

void GameTables::onDestroy() { Clear(); }

}  // namespace ws
