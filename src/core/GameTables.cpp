#include "core/GameTables.h"

#include "platform/core/ContentError.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace ws {

std::shared_ptr<ws::GameDB> GameTables::GameDB;
std::vector<std::shared_ptr<Level>> GameTables::levels;
std::vector<std::shared_ptr<NPC>> GameTables::nPCs;
std::vector<std::shared_ptr<Gun>> GameTables::guns;
std::vector<std::shared_ptr<Shop>> GameTables::shops;
std::vector<LevelLockData> GameTables::levelLockDatas;

void GameTables::Create() {
  Resources& resources = Engine::get().resources();
  auto file = resources.require("AssetsBundle/Data", {".json"});
  Use(std::make_shared<ws::GameDB>(GameDB::fromFile(file)));
}

void GameTables::Use(std::shared_ptr<ws::GameDB> db) {
  GameDB = std::move(db);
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
  GameDB.reset();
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

std::shared_ptr<Level> GameTables::FindLevel(int id) { return firstWithId(levels, id); }
std::shared_ptr<NPC> GameTables::FindNpc(int id) { return firstWithId(nPCs, id); }
std::shared_ptr<Gun> GameTables::FindGun(int id) { return firstWithId(guns, id); }
std::shared_ptr<Shop> GameTables::FindShop(int id) { return firstWithId(shops, id); }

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
