/*
 * Checks how the game's tables are read from JSON and looked up. Small builders make a complete,
 * valid document, which the lookup tests load through GameDB::fromJson and hand to
 * GameTables::Use. The reading test takes the same document, spoils one thing at a time and
 * expects a ContentError that names the file and the path of the fault. The builders must
 * therefore stay valid: a fault in them would break the lookups and hide the one a case is about.
 */
#include "core/GameDB.h"

#include <gtest/gtest.h>

#include "core/GameTables.h"
#include "platform/core/ContentError.h"
#include "platform/scene/Engine.h"

namespace ws {
namespace {

// Gold is 100 times the id, so a lookup that returns the wrong level shows: level 2 must have 200.
Json level(int id) {
  return Json{{"LevelName", "L"},    {"ID", id},           {"NameDesID", 0},       {"Score", 0.0},
              {"UnlockID", 0},       {"ShotID", ""},       {"SpawnPoints", ""},    {"SpawnRadius", 0.0},
              {"levelRange", ""},    {"npcCount", 0},      {"gold", 100 * id},     {"SceneName", "Scene_1"}};
}

// Only the fields the lookups depend on vary. The icon carries the id, so npc 3 has "icon3"; fish
// is -1 unless a caller asks for a water kind.
Json npc(int id, int lockLevel, float fish = -1) {
  return Json{{"NpcName", "Deer"}, {"ID", id},          {"NameID", ""},    {"HP", 50.0},     {"Score", 10},
              {"level", 1},        {"FleeHp", 0},       {"Attack", 0},     {"Gold", 100},    {"BaseOffset", 0.0},
              {"Fish", fish},      {"Birds", 0.0},      {"Dinosaur", 0.0}, {"LockLevel", lockLevel},
              {"Icon", "icon" + std::to_string(id)},    {"ShowName", ""}};
}

Json gun(int id) {
  return Json{{"ID", id}, {"name", "g"}, {"damage", 30}, {"bullet", 5}, {"gold", 0}, {"Name_id", "Rifle"}};
}

// Awared is 1000 times the id, so pack 5 gives 5000.
Json shop(int id) { return Json{{"ID", id}, {"name", "p"}, {"price", 0.99}, {"Awared", 1000 * id}}; }

// Holds just enough to be accepted: levels numbered from 1, weapon 1000, and five packs in order.
// The lock levels are -1, 0, 2, 2 and 5, so that two kinds compete for level 2 and two introduce
// nothing.
Json smallTables() {
  Json doc = Json::object();
  doc["strTableCN"] = Json::array({"狩猎"});
  doc["levels"] = Json::array({level(1), level(2), level(3)});
  doc["nPCs"] = Json::array({npc(1, -1), npc(2, 0, 1), npc(3, 2), npc(4, 2), npc(5, 5)});
  doc["guns"] = Json::array({gun(1000), gun(1004)});
  doc["shops"] = Json::array({shop(1), shop(2), shop(3), shop(4), shop(5)});
  return doc;
}

class GameTablesLookup : public testing::Test {
 protected:
  // The engine is a member and so exists before SetUp, which lets Use give the tables to it.
  void SetUp() override { GameTables::Use(std::make_shared<GameDB>(GameDB::fromJson(smallTables(), "Data.json"))); }
  Engine engine;  // the tables of this test's engine
};

TEST_F(GameTablesLookup, IntroducesOneKindPerLevelTheFirstInTableOrder) {
  // Five kinds give two entries: npc 3 wins level 2 over npc 4 by standing first, and npc 5 has
  // level 5 to itself.
  ASSERT_EQ(GameTables::levelLockDatas.size(), 2u);
  EXPECT_EQ(GameTables::levelLockDatas[0].levelId, 2);
  EXPECT_EQ(GameTables::levelLockDatas[0].npcId, 3);
  EXPECT_EQ(GameTables::levelLockDatas[0].npcicon, "icon3");
  EXPECT_EQ(GameTables::levelLockDatas[1].levelId, 5);
  EXPECT_EQ(GameTables::levelLockDatas[1].npcId, 5);
  // LockLevel -1 and 0 introduce nothing.
  for (const auto& lock : GameTables::levelLockDatas) EXPECT_GT(lock.levelId, 0);
}

TEST_F(GameTablesLookup, SharesRecordsRatherThanCopyingThem) {
  // Compares addresses, not contents: both lists point to one record. A change made through
  // FindNpc is thus seen wherever the record is used.
  EXPECT_EQ(GameTables::nPCs[0].get(), GameTables::GameDB->nPCs[0].get());
  auto deer = GameTables::FindNpc(1);
  deer->Score = 77;
  deer->Gold = 130;
  deer->HP = 52;
  EXPECT_EQ(GameTables::nPCs[0]->Score, 77);
  EXPECT_EQ(GameTables::GameDB->nPCs[0]->Gold, 130);
  EXPECT_EQ(GameTables::FindNpc(1)->HP, 52);
}

TEST_F(GameTablesLookup, LooksRecordsUpByTheirId) {
  EXPECT_EQ(GameTables::FindLevel(2)->gold, 200);
  EXPECT_EQ(GameTables::FindGun(1004)->ID, 1004);
  EXPECT_EQ(GameTables::FindShop(5)->Awared, 5000);
  // An unknown id gives null, so a caller that can't be sure of the id has to check. Level 3
  // exists but introduces no kind, and its lock is null too.
  EXPECT_EQ(GameTables::FindLevel(4), nullptr);
  EXPECT_EQ(GameTables::FindLevelLock(3), nullptr);
}

// `where` is a path into the document with list positions counted from 0, so /levels/1/gold is the
// gold of the second level. Faults of a whole table, such as a missing weapon 1000 or too few
// packs, name the table alone.
TEST(GameDBReading, NamesTheFileAndTheFieldThatIsWrong) {
  struct Case {
    const char* why;
    std::function<void(Json&)> spoil;
    const char* where;
  };
  // The two large numbers cover different limits: 5000000000 fits 64 bits but not 32, and
  // 18446744073709551615 exceeds even a signed 64-bit integer. A level's ID must be its position
  // plus 1, so 4 at position 2 is refused where 3 is due.
  const Case cases[] = {
      {"missing table", [](Json& d) { d.erase("guns"); }, "/guns"},
      {"table not a list", [](Json& d) { d["shops"] = 5; }, "/shops"},
      {"missing field", [](Json& d) { d["levels"][1].erase("gold"); }, "/levels/1/gold"},
      {"string for a number", [](Json& d) { d["nPCs"][0]["HP"] = "fifty"; }, "/nPCs/0/HP"},
      {"fraction for an integer", [](Json& d) { d["guns"][0]["damage"] = 30.5; }, "/guns/0/damage"},
      {"integer beyond 32 bits", [](Json& d) { d["shops"][0]["Awared"] = 5000000000LL; }, "/shops/0/Awared"},
      {"integer beyond 64 bits", [](Json& d) { d["shops"][0]["Awared"] = 18446744073709551615ULL; }, "/shops/0/Awared"},
      {"number for a string", [](Json& d) { d["levels"][0]["SceneName"] = 1; }, "/levels/0/SceneName"},
      {"misspelt field", [](Json& d) { d["nPCs"][2]["LockLevl"] = 3; }, "/nPCs/2/LockLevl"},
      {"record not an object", [](Json& d) { d["guns"][1] = 1004; }, "/guns/1"},
      {"string table entry", [](Json& d) { d["strTableCN"][0] = 3; }, "/strTableCN/0"},
      {"unknown table", [](Json& d) { d["weapons"] = Json::array(); }, "/weapons"},
      {"gap in level numbers", [](Json& d) { d["levels"][2]["ID"] = 4; }, "/levels/2/ID"},
      {"levels not from 1", [](Json& d) { d["levels"][0]["ID"] = 0; }, "/levels/0/ID"},
      {"no starting weapon", [](Json& d) { d["guns"][0]["ID"] = 999; }, "/guns"},
      {"fewer than five packs", [](Json& d) { d["shops"].erase(4); }, "/shops"},
      {"packs out of order", [](Json& d) { std::swap(d["shops"][0], d["shops"][1]); }, "/shops/0/ID"},
  };
  for (const auto& c : cases) {
    // Each case starts from a new document, so faults don't add up.
    Json doc = smallTables();
    c.spoil(doc);
    try {
      GameDB::fromJson(doc, "Data.json");
      // Reached when nothing was thrown. It records the failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << c.why << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "Data.json") << c.why;
      EXPECT_EQ(e.where(), c.where) << c.why << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace ws
