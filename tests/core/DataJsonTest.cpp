// The shipped game data meets what the rest of the game looks up.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/GameDB.h"
#include "core/LevelSceneRule.h"
#include "core/GameTables.h"
#include "platform/core/Paths.h"
#include "platform/scene/Engine.h"

namespace ws {
namespace {

class ShippedData : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto file = Paths::assetsDir() / "Resources/AssetsBundle/Data.json";
    db = std::make_shared<GameDB>(GameDB::fromJson(Files::readJson(file), file.string()));
  }
  void SetUp() override { GameTables::Use(db); }
  Engine engine;  // the tables of this test's engine
  static inline std::shared_ptr<GameDB> db;

  // The comparison is exact: "Scene_4" with a capital is a land ground.
  static bool isLake(const std::string& scene) { return scene == "scene_4"; }
};

TEST_F(ShippedData, HasAHundredConsecutiveLevelsWithRisingGold) {
  ASSERT_GE(db->levels.size(), 100u);
  for (size_t i = 0; i < db->levels.size(); ++i) {
    // IDs must run from 1 without gaps, in file order: the entry at index 0 is level 1.
    EXPECT_EQ(db->levels[i]->ID, static_cast<int>(i + 1));
    if (i > 0) {
      EXPECT_GT(db->levels[i]->gold, db->levels[i - 1]->gold) << "level " << i + 1;
    }
  }
}

TEST_F(ShippedData, FirstTenLevelsNameKnownGroundsWithAtLeastTwoLakes) {
  const std::set<std::string> grounds = {"Scene_1", "Scene_2", "Scene_3", "Scene_4", "scene_4"};
  int lakes = 0;
  for (int id = 1; id <= 10; ++id) {
    const std::string& scene = GameTables::FindLevel(id)->SceneName;
    EXPECT_TRUE(grounds.count(scene)) << "level " << id << ": " << scene;
    lakes += isLake(scene);
  }
  EXPECT_GE(lakes, 2);
}

TEST_F(ShippedData, HasTheAnimalKindsOfTheHunt) {
  int land = 0, birds = 0, water = 0, landFromStart = 0, waterFromStart = 0;
  std::set<int> introductions;
  for (const auto& npc : db->nPCs) {
    // Zero or less means available from the start; the check further down narrows that to -1 or 0.
    bool fromStart = npc->LockLevel <= 0;
    if (npc->Fish == 1) {
      ++water;
      waterFromStart += fromStart;
    } else {
      // Fish is either 1 or -1. Birds are told apart only among the kinds that are not water
      // animals, and landFromStart counts birds too.
      ASSERT_EQ(npc->Fish, -1) << npc->NpcName;
      (npc->Birds == 1 ? birds : land)++;
      landFromStart += fromStart;
    }
    EXPECT_FALSE(npc->Icon.empty()) << npc->NpcName;
    if (fromStart) {
      EXPECT_TRUE(npc->LockLevel == -1 || npc->LockLevel == 0) << npc->NpcName;
      continue;
    }
    EXPECT_GE(npc->LockLevel, 2) << npc->NpcName;
    EXPECT_LE(npc->LockLevel, 40) << npc->NpcName;
    // insert() reports false for a level already in the set, so no two kinds may share an
    // introduction level.
    EXPECT_TRUE(introductions.insert(npc->LockLevel).second) << "two kinds introduced on level " << npc->LockLevel;
  }
  EXPECT_GE(land, 8);
  EXPECT_GE(birds, 1);
  EXPECT_GE(water, 2);
  EXPECT_GE(landFromStart, 1);
  EXPECT_GE(waterFromStart, 1);
}

TEST_F(ShippedData, IntroducesWaterKindsOnLakesAndLandKindsOnLand) {
  for (const auto& lock : GameTables::levelLockDatas) {
    auto npc = GameTables::FindNpc(lock.npcId);
    // The scene of a level while it is the player's highest one.
    std::string scene = LevelSceneRule::SceneFor(lock.levelId, GameTables::FindLevel(lock.levelId)->SceneName,
                                                 lock.levelId, true);
    // Comparing the two answers checks both directions: a water kind off a lake fails, and so does
    // a land kind on one.
    EXPECT_EQ(isLake(scene), npc->Fish == 1) << npc->NpcName << " on level " << lock.levelId << " (" << scene << ")";
  }
}

TEST_F(ShippedData, HasTheWeaponsAndPacksTheGameGrants) {
  // Asserted, because the damage sum below dereferences this weapon.
  ASSERT_TRUE(GameTables::FindGun(1000));
  ASSERT_TRUE(GameTables::FindGun(1004));
  EXPECT_GE(db->guns.size(), 6u);
  // The starting rifle fells a level-1 animal (50 hit points) with one plain hit, so a newcomer
  // can spare shots, but a level's new animal (damage halved) takes two; with the damage
  // attribute at 0 a hit deals 98 %.
  float hit = GameTables::FindGun(1000)->damage * 0.98f;
  // Together the two limits hold a whole damage number to 52 through 102: 51 gives 49.98 and
  // misses the first, 103 gives 50.47 when halved and misses the second.
  EXPECT_GE(hit, 50.0f);
  EXPECT_LT(hit / 2, 50.0f);
  // Dearer weapons hit harder.
  std::map<int, int> damageByPrice;
  // The map sorts by price, so one pass can require rising damage. Weapons of equal price share
  // one entry, the later replacing the earlier.
  for (const auto& g : db->guns) damageByPrice[g->gold] = g->damage;
  int last = 0;
  for (auto& [price, damage] : damageByPrice) {
    EXPECT_GT(damage, last) << "weapon costing " << price;
    last = damage;
  }
  for (int id = 1; id <= 5; ++id) EXPECT_GT(GameTables::FindShop(id)->Awared, 0);
}

}  // namespace
}  // namespace ws
