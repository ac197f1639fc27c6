// The whole game, headless and fixed-step, played through the input system as a person would:
// first start, tap, home screen, level 1, both animals shot, the result, collect, back home.
#include <nlohmann/json.hpp>

#include "core/StringEncryption.h"
#include "hunt/AINPC.h"
#include "hunt/WaveManager.h"
#include "platform/core/Files.h"
#include "ui/HomeWorld.h"
#include "app/DemoHunter.h"
#include "weapons/WeaponBasic.h"

namespace ws::test {

// Lets DemoHunter play against the real engine at a fixed step. Both tests load StartScene and
// then alternate hunter.beforeFrame() with engine->step(kDt): the first until the hunter is done,
// the second until its first bullet, after which the test taps the menu itself.
class WholeGameTest : public HomeWorld {
 protected:
  // gtest constructs the fixture before it calls SetUp, so the flag is already false for any
  // set-up the base does there.
  WholeGameTest() { useBackdrops = false; }

  // Plays until the hunter is done; false when it ran out of frames.
  bool play(DemoHunter& hunter, int maxFrames) {
    // The hunter acts before the step, so the frame that follows sees its input. Returning done()
    // afresh after the loop lets a round that ends on the very last allowed frame still count.
    for (int i = 0; i < maxFrames && !hunter.done(); ++i) {
      hunter.beforeFrame();
      engine->step(kDt);
    }
    return hunter.done();
  }
};

TEST_F(WholeGameTest, AFirstRoundUnlocksLevelTwoAndCreditsTheGold) {
  engine->scenes().loadScene("StartScene");
  DemoHunter hunter(*engine);
  // -1 marks a count that was never taken, so a round without a "result" moment can't pass for one
  // with 0 animals left.
  int animalsLeftAtResult = -1, animalsAtStart = 0;
  std::vector<std::string> moments;
  // The counts are taken as the moments happen, because by the time play() returns the hunt is
  // over and the home screen is up.
  hunter.onMoment = [&](const std::string& moment) {
    moments.push_back(moment);
    WaveManager* waves = WaveManager::Current();
    // The test for 0 keeps the count of the first scoping, so a later one can't replace it.
    if (moment == "scope" && waves && animalsAtStart == 0) animalsAtStart = static_cast<int>(waves->NpcList.size());
    if (moment == "result" && waves) {
      animalsLeftAtResult = 0;
      // Adds 1 for an entry that is there and not Dead; an empty entry adds 0.
      for (const auto& a : waves->NpcList) animalsLeftAtResult += a && a->aiStatus != AINPC::AiStatus::Dead;
    }
  };
  // 60 * 60 * 5 is 18000 frames, five minutes of game time if kDt is a sixtieth of a second.
  ASSERT_TRUE(play(hunter, 60 * 60 * 5)) << "the round did not end";
  const DemoHunter::Round& round = hunter.round();
  ASSERT_TRUE(round.finished) << hunter.summary();
  EXPECT_EQ(moments, (std::vector<std::string>{"start", "home", "scope", "bullet", "kill", "result"}));
  EXPECT_EQ(round.level, 1);
  EXPECT_EQ(animalsAtStart, 2);
  EXPECT_EQ(animalsLeftAtResult, 0);
  EXPECT_GE(round.score, round.target);
  EXPECT_EQ(round.stars, 3);
  EXPECT_GT(round.reward, 0);
  // The balance equals this one reward only because the profile starts with no gold.
  EXPECT_EQ(round.goldWon, round.reward);
  EXPECT_EQ(profile().gold, round.reward);
  EXPECT_EQ(profile().Level, 2);
  EXPECT_EQ(gm().level, 2) << "home should offer the next level";
  EXPECT_EQ(gm().Home->Level_text->text, "2");

  // Quitting comes before the read, so that what it saves is in the file.
  engine->applicationQuit();
  auto text = Files::readText(dataDir / "Data");
  ASSERT_TRUE(text.has_value()) << "no profile written on quit";
  auto plain = StringEncryption::TryDecrypt(*text, Constant::kDefaultSaveKey);
  ASSERT_TRUE(plain.has_value()) << "the profile is not enciphered with the save key";
  nlohmann::json saved = nlohmann::json::parse(*plain);
  EXPECT_EQ(saved["Level"], 2);
  EXPECT_EQ(saved["gold"], round.reward);
  ASSERT_EQ(saved["levelStar"].size(), 1u);
  EXPECT_EQ(saved["levelStar"][0]["Level"], 1);
  EXPECT_EQ(saved["levelStar"][0]["Star"], round.stars);
}

}  // namespace ws::test

namespace ws::test {

// The pause menu's Restart starts the same level over: a new ground, the score back at 0, a full
// magazine, the hunt running and the clock going.
TEST_F(WholeGameTest, RestartInThePauseMenuStartsTheSameLevelAfresh) {
  engine->scenes().loadScene("StartScene");
  DemoHunter hunter(*engine);
  bool shotTaken = false;
  hunter.onMoment = [&](const std::string& moment) { shotTaken = shotTaken || moment == "bullet"; };
  // Stops at the first bullet and not at the end of the round. From here on the hunter gets no
  // more frames, so its input can't mix with the taps below.
  for (int i = 0; i < 60 * 60 * 3 && !shotTaken; ++i) {
    hunter.beforeFrame();
    engine->step(kDt);
  }
  ASSERT_TRUE(shotTaken) << hunter.summary();
  // Lets the shot finish before the menu is opened.
  ASSERT_TRUE(runUntil([&] { return !gm().isShotMove; }, 60 * 30));
  // After the restart this pointer serves for comparison alone; it must not be followed then, as
  // its object may be gone.
  WaveManager* before = WaveManager::Current();
  ASSERT_NE(before, nullptr);
  const int level = gm().level;
  const std::string ground = engine->scenes().activeSceneName();
  const int animals = static_cast<int>(before->NpcList.size());
  gm().score = 1;  // something to be cleared, whatever the shot did
  ASSERT_TRUE(gm().Player_Canvas);
  Transform* canvas = &gm().Player_Canvas->transform();
  tap(canvas->find("PauseMenu/PauseButton")->gameObject());
  ASSERT_TRUE(canvas->find("PauseMenu/Menu")->gameObject().activeInHierarchy());
  ASSERT_EQ(engine->time().timeScale(), 0);
  tap(canvas->find("PauseMenu/Menu/Frame/Restart")->gameObject());
  // Current() may be null between the two grounds, hence the check before the comparison. The wait
  // has to end although the menu left the time scale at 0.
  ASSERT_TRUE(runUntil([&] { return WaveManager::Current() && WaveManager::Current() != before && gm().WeaponBasic.get() &&
                                    gm().WeaponBasic->enabled(); }, 600));
  seconds(1);
  EXPECT_EQ(engine->scenes().activeSceneName(), ground);
  EXPECT_EQ(gm().level, level);
  EXPECT_EQ(gm().score, 0);
  EXPECT_FALSE(gm().IsGameOver);
  EXPECT_EQ(engine->time().timeScale(), 1);
  EXPECT_EQ(static_cast<int>(WaveManager::Current()->NpcList.size()), animals) << "every animal is back";
  ASSERT_TRUE(gm().Gun);
  EXPECT_EQ(gm().WeaponBasic->currentAmmo, gm().WeaponBasic->ammo) << "a full magazine";
  ASSERT_TRUE(gm().Player_Canvas);
  EXPECT_TRUE(gm().Player_Canvas->activeInHierarchy()) << "the hunt's display is up";
  EXPECT_FALSE(gm().Player_Canvas->transform().find("PauseMenu/Menu")->gameObject().activeInHierarchy());
  EXPECT_EQ(gm().Home.get(), nullptr) << "no home screen over the restarted hunt";
}

}  // namespace ws::test
