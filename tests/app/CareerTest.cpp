// A career's pieces: what a player buys and upgrades between hunts, how a hunt travels back from
// its worker, and the figures of a level and of a whole career.
#include <gtest/gtest.h>

#include "app/CareerAttempt.h"
#include "app/CareerLevel.h"
#include "app/CareerPolicy.h"
#include "app/CareerTotals.h"
#include "core/GameDB.h"
#include "platform/core/Paths.h"

namespace ws::test {

namespace {

GameDB shippedData() {
  return GameDB::fromFile(Paths::assetsDir() / "Resources" / "AssetsBundle" / "Data.json");
}

int priceOf(const GameDB& data, int id) {
  for (const auto& gun : data.guns)
    if (gun->ID == id) return gun->gold;
  return -1;
}

// The shipped weapons by price, the starting one first.
std::vector<int> byPrice(const GameDB& data) {
  std::vector<std::shared_ptr<Gun>> guns = data.guns;
  std::stable_sort(guns.begin(), guns.end(), [](const auto& a, const auto& b) { return a->gold < b->gold; });
  std::vector<int> ids;
  for (const auto& g : guns) ids.push_back(g->ID);
  return ids;
}

CareerAttempt attempt(int career, int level, bool won, bool last = false) {
  CareerAttempt a;
  a.career = career;
  a.weapon = 1000;
  a.hunt.level = level;
  a.hunt.finished = true;
  a.hunt.stars = won ? 2 : 0;
  a.hunt.animals = 3;
  a.hunt.shots = won ? 4 : 0;
  a.hunt.kills = won ? 3 : 0;
  a.hunt.reward = won ? 300 : 0;
  a.hunt.goldWon = won ? 600 : 0;
  a.hunt.doubled = won;
  a.wallSeconds = 60;
  a.lastOfCareer = last;
  return a;
}

}  // namespace

TEST(CareerTest, APlayerBuysWhatItsPolicySaysWithTheGoldItHolds) {
  const GameDB data = shippedData();
  const std::vector<int> ids = byPrice(data);
  ASSERT_GE(ids.size(), 3u);
  const int second = ids[1], third = ids[2];
  struct Case {
    CareerPolicy::Buy buy;
    int gold;
    int bought;
  };
  const Case cases[] = {
      {CareerPolicy::Buy::Cheapest, priceOf(data, second) - 1, 0},
      {CareerPolicy::Buy::Cheapest, priceOf(data, third), second},  // the next one up, not the dearer
      {CareerPolicy::Buy::Best, priceOf(data, third), third},       // the dearest it can pay for
      {CareerPolicy::Buy::Best, priceOf(data, second), second},
      {CareerPolicy::Buy::None, 1000000, 0},
  };
  for (const Case& c : cases) {
    CareerPolicy policy;
    policy.buy = c.buy;
    PlayerInfo profile;
    profile.gold = c.gold;
    EXPECT_EQ(policy.shop(profile, data), c.bought) << "with " << c.gold << " gold";
    if (c.bought) {
      EXPECT_EQ(profile.mainWeapon, c.bought);  // bought and equipped
      EXPECT_EQ(profile.gold, c.gold - priceOf(data, c.bought));
      EXPECT_EQ(profile.playerWeaponList.back(), c.bought);
    } else {
      EXPECT_EQ(profile.gold, c.gold);
    }
  }
  // Holding the third, the best buyer never steps down to the second.
  CareerPolicy best;
  PlayerInfo rich;
  rich.playerWeaponList.push_back(third);
  rich.mainWeapon = third;
  rich.gold = priceOf(data, second);
  EXPECT_EQ(best.shop(rich, data), 0);
}

TEST(CareerTest, EachWinRaisesDamageAndGoldInTurnsOnceTheAttributesShow) {
  CareerPolicy policy;  // each-win by default
  PlayerInfo profile;
  profile.Level = CareerPolicy::kUpgradesFromLevel - 1;
  EXPECT_FALSE(policy.upgradeAfterWin(profile));  // the attribute area is still covered
  profile.Level = CareerPolicy::kUpgradesFromLevel;
  for (int expectDamage : {1, 1, 2, 2}) {
    EXPECT_TRUE(policy.upgradeAfterWin(profile));
    EXPECT_EQ(profile.attributeDamage_Lv, expectDamage);
  }
  EXPECT_EQ(profile.attributeRewared_Lv, 2);
  profile.attributeDamage_Lv = 15;
  profile.attributeRewared_Lv = 14;
  EXPECT_TRUE(policy.upgradeAfterWin(profile));
  EXPECT_EQ(profile.attributeRewared_Lv, 15);
  EXPECT_FALSE(policy.upgradeAfterWin(profile));  // both full

  CareerPolicy all;
  all.upgrades = CareerPolicy::Upgrades::All;
  PlayerInfo fresh;
  all.prepare(fresh);
  EXPECT_EQ(fresh.attributeDamage_Lv, 15);
  EXPECT_EQ(fresh.attributeRewared_Lv, 15);
  EXPECT_FALSE(all.upgradeAfterWin(fresh));
}

TEST(CareerTest, AnAttemptComesBackFromItsWorkerAsItWent) {
  CareerAttempt a = attempt(3, 12, true, true);
  a.attempt = 4;
  a.weapon = 1005;
  a.damageLevel = 7;
  a.goldLevel = 6;
  a.goldHeld = 12345;
  a.bought = 1002;
  a.upgraded = true;
  a.wallSeconds = 81.25f;
  a.hunt.huntSeconds = 40.5f;
  a.hunt.wallSeconds = 74.25f;
  std::optional<CareerAttempt> back = CareerAttempt::fromLine(a.toLine());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->toLine(), a.toLine());
  EXPECT_EQ(back->hunt.doubled, true);
  EXPECT_FLOAT_EQ(back->wallSeconds, 81.25f);
  EXPECT_FALSE(CareerAttempt::fromLine("attempt 1 2 3"));
  EXPECT_FALSE(CareerAttempt::fromLine(a.hunt.toLine()));  // a sweep's hunt is not an attempt
}

TEST(CareerTest, ALevelsFiguresSayWhatTheyMean) {
  // Two careers: one wins at the first try, the other loses twice without firing, then wins.
  CareerAttempt bought = attempt(0, 5, true);
  bought.bought = 1001;
  CareerLevel s = CareerLevel::of("average", 5, {bought, attempt(1, 5, false), attempt(1, 5, false), attempt(1, 5, true)});
  EXPECT_EQ(s.careers, 2);
  EXPECT_EQ(s.attempts, 4);
  EXPECT_EQ(s.wins, 2);
  EXPECT_DOUBLE_EQ(s.winRate.rate, 0.5);
  EXPECT_LT(s.winRate.low, 0.5);
  EXPECT_GT(s.winRate.high, 0.5);
  EXPECT_DOUBLE_EQ(s.goldWon, 300);      // doubled: 600 on two of four hunts
  EXPECT_DOUBLE_EQ(s.plainReward, 150);  // before the doubling
  EXPECT_DOUBLE_EQ(s.wallSeconds, 120);  // a mean per career: 60 and 180
  EXPECT_EQ(s.boughtText(), "1001");
  EXPECT_EQ(s.heldText(), "1000 x4");
  EXPECT_EQ(CareerLevel::of("average", 5, {attempt(0, 5, false)}).shotsText(), "never fired");
  CareerAttempt unfinished = attempt(0, 5, true);
  unfinished.hunt.finished = false;  // the bot gave up: a try, not a win
  CareerLevel withUnfinished = CareerLevel::of("average", 5, {unfinished, attempt(0, 5, true)});
  EXPECT_EQ(withUnfinished.unfinished, 1);
  EXPECT_EQ(withUnfinished.wins, 1);
  EXPECT_EQ(withUnfinished.attempts, 2);
  EXPECT_EQ(s.csvRow(), "average,5,2,4,2,0.5000,0.1500,0.8500,3.00,300.0,150.0,0.5000,0.0,0.00,1.33,0.0000,120.0,0,1000 x4,1001");
}

TEST(CareerTest, ACareerKnowsWhenItReachedEachMilestoneAndWhereItStuck) {
  std::vector<CareerAttempt> played;
  for (int level = 1; level <= 9; ++level) played.push_back(attempt(0, level, true));
  played.push_back(attempt(0, 10, false));
  played.push_back(attempt(0, 10, false, true));
  CareerTotals t = CareerTotals::of("novice", played);
  ASSERT_TRUE(t.at(10));  // unlocked by winning level 9
  EXPECT_EQ(t.at(10)->hunts, 9);
  EXPECT_DOUBLE_EQ(t.at(10)->wallSeconds, 9 * 60);
  EXPECT_FALSE(t.at(50));
  EXPECT_FALSE(t.finished);
  EXPECT_EQ(t.lastWon, 9);
  EXPECT_EQ(t.stuckAt, 10);
  EXPECT_EQ(t.hunts, 11);
}

}  // namespace ws::test
