// How a finished hunt settles: reward, stars, the level unlocked and what the profile keeps.
#include "core/LevelSettlement.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

TEST(LevelSettlement, RewardIsKillGoldPlusTheRaisedLevelGoldOnSuccess) {
  struct Case {
    int killGold, base, goldLevel;
    bool success;
    int reward;
  };
  // Each gold level adds 5 % of the base, and the fraction is dropped: 150 at level 1 is 157.5,
  // paid as 157, and 333 at level 10 is 499.5, paid as 499. A lost hunt pays its kill gold alone,
  // so 80 stays 80.
  for (Case c : {Case{0, 150, 1, true, 157}, Case{0, 500, 7, true, 675}, Case{0, 333, 10, true, 499},
                 Case{25, 150, 0, true, 175}, Case{80, 333, 10, false, 80}}) {
    EXPECT_EQ(LevelSettlement::Reward(c.killGold, c.base, c.goldLevel, c.success), c.reward)
        << c.base << " at gold level " << c.goldLevel;
  }
}

TEST(LevelSettlement, OneJudgementDecidesRewardStarsUnlockAndBanner) {
  struct Case {
    const char* what;
    int score;
    bool won;
    int reward;
    int stars;
    bool highBanner;
  };
  // Level 5 pays 400, raised by 5 % at gold level 1; 130 gold came from kills.
  const Case cases[] = {
      {"a quarter", 10, false, 130, 0, false},    {"exactly half", 20, false, 130, 0, false},
      {"55 %", 22, true, 550, 1, false},          {"75 %", 30, true, 550, 2, false},
      {"exactly 90 %", 36, true, 550, 2, true},   {"past the target", 45, true, 550, 3, true},
  };
  PlayerInfo profile;
  profile.Level = 5;
  profile.attributeRewared_Lv = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The target is 40, so 20 is exactly half and still lost, while 36 is exactly 90 % and already
    // earns the banner but not the third star. A win pays 400 * 1.05 + 130 = 550.
    LevelSettlement s = LevelSettlement::Settle({5, c.score, 40, 130, 400}, profile);
    EXPECT_EQ(s.won, c.won);
    EXPECT_EQ(s.reward, c.reward);
    EXPECT_EQ(s.stars, c.stars);
    EXPECT_EQ(s.highBanner, c.highBanner);
    // Unlocking equals winning here only because the hunt's level, 5, is also the profile's
    // highest.
    EXPECT_EQ(s.unlocksNext, c.won);
  }
}

TEST(LevelSettlement, TheProfileKeepsTheBestStarsAndUnlocksOnlyFromTheHighestLevel) {
  PlayerInfo profile;
  profile.Level = 8;
  profile.levelStar = {LevelStar(5, 1), LevelStar(6, 3)};

  // 38 of 40 is 95 %, three stars, and replaces the single star of level 5. 22 of 40 earns one
  // star, which must not replace the three of level 6.
  LevelSettlement::Settle({5, 38, 40, 0, 400}, profile).ApplyTo(profile);
  LevelSettlement::Settle({6, 22, 40, 0, 400}, profile).ApplyTo(profile);
  EXPECT_EQ(profile.levelStar, (std::vector<LevelStar>{LevelStar(5, 3), LevelStar(6, 3)}))
      << "a better replay raises the record, a weaker one never lowers it";
  EXPECT_EQ(profile.Level, 8) << "replaying an older level unlocks nothing";

  // Level 8 is the profile's highest and has no star entry yet: 75 % wins two stars, appends the
  // entry and opens level 9.
  LevelSettlement::Settle({8, 30, 40, 0, 400}, profile).ApplyTo(profile);
  EXPECT_EQ(profile.Level, 9);
  EXPECT_EQ(profile.levelStar.back(), LevelStar(8, 2));

  const PlayerInfo before = profile;
  LevelSettlement::Settle({9, 20, 40, 75, 400}, profile).ApplyTo(profile);
  EXPECT_EQ(profile.Level, before.Level) << "a lost level changes nothing";
  EXPECT_EQ(profile.levelStar, before.levelStar);
}

}  // namespace
}  // namespace ws
