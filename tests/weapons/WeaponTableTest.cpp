// The weapon records of the game data: the starting rifle is enough for the first animals, and
// every dearer weapon stays ahead of the recommended damage for more levels than a cheaper one.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameTables.h"
#include "platform/scene/Engine.h"
#include "StartedEngine.h"

namespace ws {
namespace {

// The damage a level asks for, as the home screen recommends it.
int recommendedDamage(int level) { return (level / 10) * 2 + 50; }
// Hit points of an animal on a level.
float animalHp(int level) { return 50.0f + 2.0f * static_cast<float>(level / 20); }
// The last level whose recommendation the damage still beats (0: none).
int levelsAhead(int damage) {
  int level = 0;
  while (level < 10000 && damage > recommendedDamage(level + 1)) ++level;
  return level;
}

class WeaponTable : public ::testing::Test {
 protected:
  void SetUp() override { GameTables::Create(); }
  StartedEngine engine;
};

TEST_F(WeaponTable, TheStartingRifleKillsAFirstLevelAnimalInOneOrTwoHits) {
  auto starter = GameTables::FindGun(1000);
  ASSERT_TRUE(starter);
  EXPECT_EQ(starter->gold, 0);
  // A new profile's damage level is 0: a hit deals 98 % of the table damage.
  const float hit = static_cast<float>(starter->damage) * 0.98f;
  EXPECT_GE(2 * hit, animalHp(1)) << "two hits at most";
}

TEST_F(WeaponTable, DearerWeaponsStayAheadOfTheRecommendationLonger) {
  std::vector<std::shared_ptr<Gun>> guns = GameTables::guns;
  guns.erase(std::remove_if(guns.begin(), guns.end(), [](const auto& g) { return g->ID == 1000; }), guns.end());
  std::sort(guns.begin(), guns.end(), [](const auto& a, const auto& b) { return a->gold < b->gold; });
  ASSERT_GE(guns.size(), 5u) << "a bolt-action rifle, two stronger scoped rifles, the shotgun and the launcher";
  int previous = 0;
  for (const auto& g : guns) {
    SCOPED_TRACE(g->Name_id);
    EXPECT_FALSE(g->Name_id.empty());
    EXPECT_GT(g->bullet, 0);
    const int ahead = levelsAhead(g->damage);
    EXPECT_GT(ahead, previous) << "costs more and stays ahead for no more levels";
    previous = ahead;
  }
  for (int id : {1001, 1002, 1003, 1004, 1005}) EXPECT_TRUE(GameTables::FindGun(id)) << id;
}

}  // namespace
}  // namespace ws
