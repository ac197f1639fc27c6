/*
 * Ends hunts at chosen scores and checks what the result panel makes of them: the reward, the
 * stars, the unlocked level, the stored profile and the scene it leaves for. finish() sets up the
 * hunt and ends it through the game manager, revealed() steps until the gold has counted up, and
 * after that the tests tap the buttons. The helpers that look into the panel use the pointer
 * finish() stores, so finish() has to come first. Reward, unlock and star record are settled by
 * the panel's first frame, while credit to the running profile waits for a button.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "InGameWorld.h"
#include "core/Constant.h"
#include "core/LevelSceneRule.h"
#include "core/LevelStar.h"
#include "core/StringEncryption.h"
#include "platform/core/Files.h"
#include "platform/scene/SceneManager.h"
#include "ui/ingame/GameOver_UIPanel.h"

namespace ws::test {
namespace {

class ResultPanel : public InGameWorld {
 protected:
  void SetUp() override {
    InGameWorld::SetUp();
    // Empty grounds stand in for the real scenes.
    std::filesystem::create_directories(dataDir / "scenes");
    for (const char* name : {"HomeScene", "Scene_1", "Scene_2", "Scene_3", "Scene_4", "scene_4"}) {
      std::filesystem::path file = dataDir / "scenes" / (std::string(name) + "-test.json");
      // The stream is a temporary that closes at the end of this statement, so the file is
      // complete before registerScene is given its path.
      std::ofstream(file) << "{\"name\": \"" << name << "\", \"objects\": []}";
      engine->scenes().registerScene(file);
    }
    // The expected sums rest on this bonus level: 400 gold becomes 420, and 950 becomes 997.
    profile->attributeRewared_Lv = 1;
  }

  // Ends a hunt of level `levelId` at `score` of `target` with `killGold` from kills; the
  // panel's first frame has run.
  GameOver_UIPanel* finish(int score, int target, int levelId, int killGold = 0) {
    // Start first, overwrite second: level, table record, score and kill gold must all be in place
    // before Exit(), which decides the result from them.
    startHunt(target);
    gm->level = levelId;
    gm->Level = GameTables::FindLevel(levelId);
    gm->score = score;
    gm->huntGold = killGold;
    gm->Exit();
    frames(1);
    panel = at("GameOverPanel")->getComponent<GameOver_UIPanel>();
    return panel;
  }
  GameObject* inPanel(const std::string& path) const { return at(path, &panel->gameObject()); }
  bool panelShows(const std::string& path) const { return inPanel(path)->activeInHierarchy(); }
  int litStars() const {
    int n = 0;
    for (const Ref<GameObject>& s : panel->activeSta) n += s->activeSelf();
    return n;
  }
  // Relies on the copies keeping the template's name. With no burst only the template is found,
  // and 1 - 1 gives 0.
  int coins() const {
    int n = 0;
    for (Transform* t : inPanel("Coins")->transform().children()) n += t->gameObject().name() == "CoinTemplate";
    return n - 1;  // the template itself
  }
  // Null when the level has no record. The pointer leads into the profile's own list, so ask again
  // after anything that may change that list.
  const LevelStar* stars(int level) const {
    for (const LevelStar& s : profile->levelStar)
      if (s.Level == level) return &s;
    return nullptr;
  }
  // Steps until the reward has counted up (at most 10 s).
  void revealed() {
    for (int i = 0; i < 600 && !panel->IsExit; ++i) frames(1);
    // A failed ASSERT leaves only this helper; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(panel->IsExit);
  }

  // Reads the save from disk each time, so it shows what a restart would find and not what the
  // running profile holds. A failed read or decryption is passed on as empty text.
  PlayerInfo storedProfile() const {
    auto text = Files::readText(SaveManager::Get()->savePath() / "Data").value_or("");
    return PlayerInfo::FromJson(StringEncryption::TryDecrypt(text, Constant::kDefaultSaveKey).value_or(""));
  }

  // Set by finish() and stale once the canvas holding the panel is destroyed, until the next
  // finish().
  GameOver_UIPanel* panel = nullptr;
};

// With a target of 40, a score of 20 is still lost, 22 (55 %) earns one star and 30 (75 %) two. At
// 36 (90 %) the banner changes to High while the record stays at two stars. A win with 130 from
// kills pays 130 + 420 = 550, a loss just the 130.
TEST_F(ResultPanel, OutcomeStarsUnlockAndRevealFollowTheScore) {
  struct Case {
    const char* what;
    int score;
    int killGold;
    bool paid;       // the level's gold is added
    int starsKept;   // 0: no record
    const char* banner;
    // Stars lit on the panel, which differ from the record: under the High banner none is lit
    // although two or three are kept.
    int lit;
    bool coinBurst;
    bool doubleOffered;
    bool retryOffered;
  };
  // One outcome decides the reward and the reveal: exactly half the target is a lost hunt.
  const Case cases[] = {
      {"a quarter", 10, 130, false, 0, "Failure", 0, false, true, true},
      {"a quarter, nothing shot", 10, 0, false, 0, "Failure", 0, false, false, true},
      {"exactly half", 20, 130, false, 0, "Failure", 0, false, true, true},
      {"55 %", 22, 130, true, 1, "Low", 1, true, true, false},
      {"75 %", 30, 130, true, 2, "Low", 2, true, true, false},
      {"exactly 90 %", 36, 130, true, 2, "High", 0, true, true, false},
      {"past the target", 45, 130, true, 3, "High", 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Profile values must be set after this call, the bonus level from SetUp included. A new world
    // per case keeps one case's unlock and stars out of the next.
    freshWorld();
    profile->attributeRewared_Lv = 1;
    profile->Level = 5;
    finish(c.score, 40, 5, c.killGold);  // level 5 pays 400, raised by 5 % to 420
    // Checked before revealed() on purpose: the outcome has to stand before the count-up begins.
    EXPECT_EQ(panel->rewardGold, c.killGold + (c.paid ? 420 : 0));
    EXPECT_EQ(profile->Level, c.paid ? 6 : 5);
    const LevelStar* record = stars(5);
    EXPECT_EQ(record ? record->Star : 0, c.starsKept);
    EXPECT_EQ(textAt("Score", &panel->gameObject()), "score: <color=#F0E68C>" + std::to_string(c.score));
    revealed();
    for (const char* banner : {"Failure", "Low", "High"})
      EXPECT_EQ(panelShows(banner), std::string(banner) == c.banner) << banner;
    EXPECT_EQ(litStars(), c.lit);
    EXPECT_EQ(coins(), c.coinBurst ? 10 : 0);
    EXPECT_EQ(textAt("Gold", &panel->gameObject()), std::to_string(panel->rewardGold));
    EXPECT_TRUE(panelShows("Collect"));
    EXPECT_EQ(panelShows("Double"), c.doubleOffered) << "twice nothing is not an offer";
    EXPECT_EQ(panelShows("Retry"), c.retryOffered);
  }
}

TEST_F(ResultPanel, RetryingALostHuntPaysItsKillsAndStartsTheSameLevelAgain) {
  profile->Level = 5;
  profile->gold = 1000;
  finish(20, 40, 5, 130);  // out of bullets at exactly half
  revealed();
  ASSERT_TRUE(panel->HomeSceneasync && panel->GameSceneasync) << "both preloads have started";
  const std::string levelScene = LevelSceneRule::SceneFor(5);
  tap("GameOverPanel/Retry");
  frames(2);
  EXPECT_EQ(engine->scenes().activeSceneName(), levelScene);
  EXPECT_FALSE(engine->scenes().loading()) << "the held preloads would stand in front of every later load";
  EXPECT_EQ(profile->gold, 1130) << "the kill gold is credited once";
  EXPECT_EQ(gm->level, 5);
  EXPECT_EQ(profile->Level, 5);
  EXPECT_EQ(engine->time().timeScale(), 1.0f);
  // The retry has already credited the 130, so gold still held back for the quit would show up
  // here as 1260.
  engine->applicationQuit();
  EXPECT_EQ(storedProfile().gold, 1130) << "nothing more is held for the quit";
}

// 38 of 40 is three stars and lifts level 5's record from one; 22 of 40 is one star and must leave
// level 6's three alone. Both levels lie below the profile's 8, so neither win moves it.
TEST_F(ResultPanel, ReplayingAnOlderLevelKeepsItsBestStarsAndUnlocksNothing) {
  profile->Level = 8;
  profile->levelStar = {LevelStar(5, 1), LevelStar(6, 3)};
  finish(38, 40, 5);
  EXPECT_EQ(stars(5)->Star, 3);
  EXPECT_EQ(profile->Level, 8);

  // The first panel must be gone before the second hunt ends, or the lookup by name in finish()
  // could return the old one. The extra frame lets the destruction take effect.
  engine->destroy(canvas);
  frames(1);
  weapon = nullptr;
  finish(22, 40, 6);
  EXPECT_EQ(stars(6)->Star, 3) << "a weaker result never lowers the record";
  EXPECT_EQ(profile->levelStar.size(), 2u);
}

TEST_F(ResultPanel, ButtonsWaitForTheCountUp) {
  profile->Level = 5;
  adsReady();
  finish(30, 40, 5, 130);
  seconds(1);
  tap("GameOverPanel/Collect");
  tap("GameOverPanel/Double");
  // LevelGold stays 0 until a button takes effect, which makes it the sign that both early taps
  // were ignored.
  EXPECT_EQ(gm->LevelGold, 0);
  EXPECT_FALSE(adsService().showing());
  // This lands inside the count-up towards 550 (420 + 130). A change to the panel's delays or
  // counting time moves that window, and this wait has to move with it.
  seconds(4.9f);  // into the count-up
  const int shownNow = std::stoi(textAt("GameOverPanel/Gold"));
  EXPECT_GT(shownNow, 0);
  EXPECT_LT(shownNow, 550);
  EXPECT_FALSE(panel->IsExit);
  revealed();
  tap("GameOverPanel/Collect");
  EXPECT_EQ(gm->LevelGold, 550);
}

// The first case meets all three conditions and each later one breaks a single condition. The
// level that counts is the profile's, since the hunt itself is at level 2 throughout.
TEST_F(ResultPanel, InterstitialOnlyPastLevelThreeWithALevelStartedAndAdsNotRemoved) {
  struct Case {
    int level, adcount;
    bool removeAd, shown;
  };
  for (Case c : {Case{4, 1, false, true}, Case{3, 1, false, false}, Case{4, 0, false, false}, Case{4, 1, true, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", adcount " << c.adcount << ", RemoveAd " << c.removeAd);
    freshWorld();
    profile->Level = c.level;
    profile->RemoveAd = c.removeAd;
    adsReady();
    finish(10, 40, 2, 60);  // a failed hunt: the profile's level stays
    // Set after finish() so that the count met by the Collect tap is the case's own, whatever
    // starting the hunt did to it.
    gm->adcount = c.adcount;
    revealed();
    tap("GameOverPanel/Collect");
    EXPECT_EQ(adsService().showing(), c.shown);
    EXPECT_EQ(gm->adcount, c.shown ? 0 : c.adcount);
    EXPECT_EQ(gm->LevelGold, 60) << "a failed hunt still pays its kills";
  }
}

TEST_F(ResultPanel, DoublePaysTwiceWithoutAnInterstitialAndCannotBeUndone) {
  profile->Level = 5;
  adsReady();
  finish(30, 40, 5, 130);
  // The win raises the profile to level 6 and ads are not removed, so with this count a plain
  // Collect would bring an interstitial. Its absence below is therefore owed to the doubling.
  gm->adcount = 2;
  revealed();
  tap("GameOverPanel/Double");
  EXPECT_TRUE(adsService().showing());
  EXPECT_EQ(engine->time().timeScale(), 0.0f);
  seconds(5.0f);
  while (gm->LevelGold == 0 && adsService().showing()) frames(1);
  frames(1);
  EXPECT_EQ(gm->LevelGold, 1100);
  tap("GameOverPanel/Collect");  // pressed while the panel is leaving
  EXPECT_EQ(gm->LevelGold, 1100);
  EXPECT_FALSE(adsService().showing()) << "no interstitial on the doubled path";
  EXPECT_EQ(gm->adcount, 2);
}

TEST_F(ResultPanel, AQuitBeforeTheCollectKeepsTheWinAndItsReward) {
  profile->Level = 5;
  profile->gold = 1000;
  finish(30, 40, 5, 130);
  // Written the moment the result is decided: a kill now loses nothing.
  PlayerInfo written = storedProfile();
  EXPECT_EQ(written.Level, 6);
  EXPECT_EQ(written.gold, 1000 + panel->rewardGold);
  revealed();
  engine->applicationQuit();
  EXPECT_EQ(storedProfile().gold, 1000 + panel->rewardGold);
  EXPECT_EQ(profile->gold, 1000) << "credited once, by the collect";
}

TEST_F(ResultPanel, WinningTheHighestLevelPreloadsTheNextOnesSceneAndLeavesForIt) {
  profile->Level = 16;
  finish(40, 40, 16);
  EXPECT_EQ(profile->Level, 17);
  // Gives the preloads time to start; they do not exist right after the hunt ends.
  seconds(1);
  ASSERT_TRUE(panel->HomeSceneasync && panel->GameSceneasync);
  EXPECT_EQ(panel->HomeSceneasync->sceneName(), "HomeScene");
  EXPECT_EQ(panel->GameSceneasync->sceneName(), "Scene_2") << "level 17's ground, not level 16's";
  EXPECT_FALSE(panel->GameSceneasync->allowSceneActivation);
  revealed();
  tap("GameOverPanel/Collect");
  seconds(0.5f);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Scene_2");
  EXPECT_EQ(gm->level, 17);
  ASSERT_TRUE(gm->Level);
  EXPECT_EQ(gm->Level->ID, 17);
  // 950 x 1.05 is 997.5, and the half coin is dropped.
  EXPECT_EQ(gm->LevelGold, 997) << "level 16 pays 950, raised by 5 %";
}

TEST_F(ResultPanel, LeavingBeforeThePreloadsHaveStartedWaitsForThem) {
  profile->Level = 3;
  finish(10, 40, 3);
  // Called directly because the buttons do not answer this early. There is no preload to let
  // through yet, so leaving has to wait until one appears.
  panel->Home();
  seconds(0.15f);
  EXPECT_EQ(panel->GameSceneasync, nullptr);
  EXPECT_EQ(engine->time().timeScale(), 1.0f);
  seconds(1.5f);
  EXPECT_EQ(engine->scenes().activeSceneName(), GameTables::FindLevel(3)->SceneName) << "level 3's own ground";
}

}  // namespace
}  // namespace ws::test
