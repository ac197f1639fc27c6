/*
 * Checks the game manager's part in a hunt: ending a level, moving gold and attribute levels,
 * playing sounds and loading scenes. The fixture listens on the event bus and notes each event
 * with its game time, so the tests can tell both whether something was announced and when.
 * Reaching the target marks the level as over at once but announces GameOver two seconds of game
 * time later; Exit announces it straight away. Gold and attribute levels live in the profile held
 * by SaveManager, and the tests check them there or in the saved file.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "GameCoreFixture.h"
#include "audio/AudioMgr.h"
#include "core/EventCenter.h"
#include "core/GameTables.h"
#include "core/LevelSceneRule.h"
#include "core/SaveManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace ws {
namespace {

class GameManagerFixture : public GameCoreFixture {
 protected:
  // The base's SetUp comes first, since the listeners and the manager need its engine.
  void SetUp() override {
    GameCoreFixture::SetUp();
    // A local lambda, so the listeners below capture it by value; a reference to it would dangle
    // once SetUp returns.
    auto note = [this](EventTypeEnum type) { events.push_back({type, engine->time().time()}); };
    EventCenter::AddListener(EventTypeEnum::GameOver, CallBack([note] { note(EventTypeEnum::GameOver); }));
    EventCenter::AddListener(EventTypeEnum::GameDataReset, CallBack1<HuntScore>([this, note](HuntScore line) {
                               scoreLines.push_back(line);
                               note(EventTypeEnum::GameDataReset);
                             }));
    EventCenter::AddListener(EventTypeEnum::HomeReset, CallBack1<int32_t>([this, note](int32_t gold) {
                               goldShown.push_back(gold);
                               note(EventTypeEnum::HomeReset);
                             }));
    gm = GameManager::Get();
  }
  int count(EventTypeEnum type) const {
    int n = 0;
    for (auto& e : events) n += e.type == type;
    return n;
  }
  // Gives the time of the first event of the type, or -1 when there was none, which no game time
  // can equal.
  float timeOf(EventTypeEnum type) const {
    for (auto& e : events)
      if (e.type == type) return e.time;
    return -1;
  }
  struct Event {
    EventTypeEnum type;
    float time;
  };
  std::vector<Event> events;
  std::vector<HuntScore> scoreLines;  // what each GameDataReset carried
  std::vector<int32_t> goldShown;     // what each HomeReset carried
  GameManager* gm = nullptr;
};

TEST_F(GameManagerFixture, IsMadeOnFirstUseAndKeptAcrossLoads) {
  EXPECT_EQ(gm->gameObject().name(), "GameManager");
  EXPECT_EQ(GameManager::Get(), gm);
  EXPECT_EQ(gm->level, 1);
  // The frame rate is looked at after one frame, which gives the new component the chance to
  // start.
  frames(1);
  EXPECT_EQ(engine->time().targetFrameRate(), 60);
  EXPECT_EQ(gm->gameObject().scene(), &engine->persistentScene());
}

// The second score comes 0.5 s after the first. By the last check of the count 140 frames, about
// 2.33 s, have passed since the first, so a delay started again by the second score would not have
// ended yet, and a second end would show in the 200 frames after.
TEST_F(GameManagerFixture, ReachingTheTargetTwiceEndsTheLevelOnceTwoSecondsAfterTheFirst) {
  gm->LevelmaxScore = 30;
  frames(6);  // 0.1 s
  float reached = engine->time().time();
  gm->Score(30);
  frames(30);  // 0.5 s
  gm->Score(45);
  EXPECT_EQ(count(EventTypeEnum::GameDataReset), 2);
  ASSERT_EQ(scoreLines.size(), 2u);
  EXPECT_EQ(scoreLines[0].score, 30);
  EXPECT_EQ(scoreLines[1].score, 45);
  EXPECT_EQ(scoreLines[1].target, 30);
  // The level already counts as over here, although GameOver is announced later.
  EXPECT_TRUE(gm->IsGameOver);
  frames(80);  // 1.8 s after the first
  EXPECT_EQ(count(EventTypeEnum::GameOver), 0);
  frames(30);
  ASSERT_EQ(count(EventTypeEnum::GameOver), 1);
  // Allows one and a half frames, 0.025 s, because the delay can only end on a frame.
  EXPECT_NEAR(timeOf(EventTypeEnum::GameOver) - reached, 2.0f, 1.5f / 60.0f);
  frames(200);
  EXPECT_EQ(count(EventTypeEnum::GameOver), 1);
  // Score(n) sets the score and doesn't add to it: 30 and then 45 leave 45. It is still taken
  // after the target was reached.
  EXPECT_EQ(gm->Score(), 45);
}

TEST_F(GameManagerFixture, ScoreBelowTheTargetOnlyRedraws) {
  gm->LevelmaxScore = 30;
  // One point short of 30; the test above ends its level with exactly 30, so the target itself is
  // enough.
  gm->Score(29);
  frames(200);
  EXPECT_EQ(count(EventTypeEnum::GameDataReset), 1);
  EXPECT_EQ(count(EventTypeEnum::GameOver), 0);
  EXPECT_FALSE(gm->IsGameOver);
}

TEST_F(GameManagerFixture, TheDelayStandsStillWhileTimeIsFrozen) {
  gm->LevelmaxScore = 10;
  gm->Score(10);
  engine->time().setTimeScale(0);
  // 300 frames would be 5 s of running time, well past the delay, yet nothing may end while the
  // scale is 0. The 125 frames after it are about 2.08 s, just enough for the whole delay.
  frames(300);
  EXPECT_EQ(count(EventTypeEnum::GameOver), 0);
  engine->time().setTimeScale(1);
  frames(125);
  EXPECT_EQ(count(EventTypeEnum::GameOver), 1);
}

TEST_F(GameManagerFixture, ExitEndsAtOnceButNotASecondTime) {
  // No frame is stepped before the check, so Exit has to broadcast within the call.
  gm->Exit();
  EXPECT_EQ(count(EventTypeEnum::GameOver), 1);
  gm->Exit();
  gm->LevelmaxScore = 1;
  // The target is reached after the level has ended, which must not start the two-second delay.
  gm->Score(5);
  frames(200);
  EXPECT_EQ(count(EventTypeEnum::GameOver), 1);
}

TEST_F(GameManagerFixture, ExitWithinTheDelayAfterTheTargetAddsNothing) {
  gm->LevelmaxScore = 10;
  gm->Score(10);
  frames(30);
  // The level is already ending, so Exit neither broadcasts now nor adds a second GameOver; the
  // one under way still comes at its time.
  gm->Exit();
  EXPECT_EQ(count(EventTypeEnum::GameOver), 0);
  frames(200);
  EXPECT_EQ(count(EventTypeEnum::GameOver), 1);
}

TEST_F(GameManagerFixture, ClearDataStartsTheNextLevelAfresh) {
  GameObject* rig = engine->createObject("Rig");
  gm->weapon = rig;
  gm->score = 40;
  gm->huntGold = 300;
  gm->LevelGold = 600;
  // Exit sets IsGameOver, so that there is something for ClearData to undo. Without that reset the
  // Score(10) below could not end the new level, and the count would stay at 1 instead of 2.
  gm->Exit();
  gm->ClearData();
  EXPECT_FALSE(gm->weapon);
  EXPECT_EQ(gm->score, 0);
  EXPECT_EQ(gm->huntGold, 0);
  EXPECT_EQ(gm->LevelGold, 0);
  EXPECT_FALSE(gm->IsGameOver);
  gm->LevelmaxScore = 10;
  gm->Score(10);
  frames(125);
  EXPECT_EQ(count(EventTypeEnum::GameOver), 2);
}

TEST_F(GameManagerFixture, ALevelEndedMomentsAgoDoesNotEndTheNextOne) {
  gm->LevelmaxScore = 10;
  gm->Score(10);
  frames(30);  // the end is still 1.5 s away when the next level starts
  gm->ClearData();
  // 150 frames are 2.5 s, well past the 1.5 s the old delay still had. ClearData must therefore
  // cancel the pending end as well as reset the flag.
  frames(150);
  EXPECT_EQ(count(EventTypeEnum::GameOver), 0);
  EXPECT_FALSE(gm->IsGameOver);
}

TEST_F(GameManagerFixture, GoldChangesTheProfileBalanceEitherWay) {
  SaveManager::Get()->PlayerInfo.gold = 1000;
  gm->Gold(-300);
  EXPECT_EQ(SaveManager::Get()->PlayerInfo.gold, 700);
  gm->Gold(150);
  EXPECT_EQ(SaveManager::Get()->PlayerInfo.gold, 850);
  // Spending announces the change just as gaining does.
  EXPECT_EQ(count(EventTypeEnum::HomeReset), 2);
  EXPECT_EQ(goldShown, (std::vector<int32_t>{700, 850})) << "each HomeReset carries the balance after the change";
}

TEST_F(GameManagerFixture, EveryGainIsWrittenAtOnceAndGoldSaturates) {
  SaveManager* save = SaveManager::Get();
  // Reads and deciphers the file anew on each call. No frame is stepped in this test, so a value
  // found here was written during the call that changed it.
  auto stored = [&] {
    auto text = Files::readText(save->savePath() / "Data");
    return PlayerInfo::FromJson(*StringEncryption::TryDecrypt(text.value_or(""), Constant::kDefaultSaveKey));
  };
  save->PlayerInfo.gold = 2147483647;
  // 2147483647 is the largest 32-bit signed integer; adding 400 must stay there and not wrap to a
  // negative balance. Taking 647 from it then gives 2147483000.
  gm->Gold(400);
  EXPECT_EQ(stored().gold, 2147483647);
  gm->Gold(-647);
  EXPECT_EQ(stored().gold, 2147483000);
  gm->attributeDamage_Lv(gm->attributeDamage_Lv() + 1);
  EXPECT_EQ(stored().attributeDamage_Lv, 1);
  // A level above the limit is cut to 15, not refused.
  gm->attributeRewared_Lv(99);
  EXPECT_EQ(stored().attributeRewared_Lv, 15);
}

TEST_F(GameManagerFixture, GoldAndClicksPlayTheirSoundsAtTheGameManager) {
  auto* audio = engine->createObject("AudioMgr")->addComponent<AudioMgr>();
  for (const char* name : {"Buy", "UIClick"})
    audio->audioList.push_back(std::make_shared<AudioClip>(name, 1, 8000, std::vector<int16_t>(4000, 0)));
  frames(1);
  gm->transform().setPosition({3, 1, 2});
  // The sound is looked up by clip name: a change of gold asks for "Buy", a click for "UIClick".
  // Both clips are silent samples, so only the bookkeeping is tested.
  gm->Gold(-300);
  gm->PlayClick();
  ASSERT_EQ(audio->playaudioList.size(), 2u);
  EXPECT_EQ(audio->playaudioList[0]->gameObject().name(), "Buy");
  EXPECT_EQ(audio->playaudioList[0]->transform().position(), Vec3(3, 1, 2));
  EXPECT_FLOAT_EQ(audio->playaudioList[0]->volume, 1);
  EXPECT_FALSE(audio->playaudioList[0]->loop);
  EXPECT_EQ(audio->playaudioList[1]->gameObject().name(), "UIClick");
  EXPECT_EQ(audio->playaudioList[1]->transform().position(), Vec3(3, 1, 2));
  gm->PlayGame();
  EXPECT_FLOAT_EQ(audio->_bgAudio->volume, 3);
}

TEST_F(GameManagerFixture, AttributeLevelsAreTheProfiles) {
  gm->attributeDamage_Lv(3);
  gm->attributeRewared_Lv(5);
  EXPECT_EQ(SaveManager::Get()->PlayerInfo.attributeDamage_Lv, 3);
  EXPECT_EQ(SaveManager::Get()->PlayerInfo.attributeRewared_Lv, 5);
  // Writes to the profile behind the manager's back: the getter has to read it there and keep no
  // copy.
  SaveManager::Get()->PlayerInfo.attributeDamage_Lv = 4;
  EXPECT_EQ(gm->attributeDamage_Lv(), 4);
}

TEST_F(GameManagerFixture, StatrTimeCountsGameTime) {
  frames(60);
  EXPECT_NEAR(gm->playedTime, 1.0f, 1e-3f);
  // With the scale at 0 another 60 frames add nothing, so playedTime stays at the 1 s of the first
  // 60.
  engine->time().setTimeScale(0);
  frames(60);
  EXPECT_NEAR(gm->playedTime, 1.0f, 1e-3f);
}

TEST_F(GameManagerFixture, PlayGameLeavesTheHomeScreenForTheHunt) {
  GameObject* home = engine->createObject("Home");
  GameObject* canvas = engine->createObject("HuntCanvas");
  canvas->setActive(false);
  gm->Home_Panel = home;
  gm->Player_Canvas = canvas;
  gm->PlayGame();
  // The home object is checked after a frame, as destroying an object takes effect with the frame
  // and not within the call.
  frames(1);
  EXPECT_TRUE(home->isDestroyed());
  EXPECT_TRUE(canvas->activeSelf());
}

// Scenes written to the test's folder for the loading routine.
void writeScene(const std::filesystem::path& file, const std::string& name) {
  // The single object is named after the scene, so finding "Scene_2Ground" proves that this scene
  // was loaded. The stream is a temporary and closes at the end of the statement, so the file is
  // complete before it is registered.
  std::ofstream(file) << Json{{"name", name}, {"objects", Json::array({Json{{"name", name + "Ground"}}})}}.dump();
}

TEST_F(GameManagerFixture, LoadsALevelSceneInTheBackgroundThenRunsTheAction) {
  writeScene(dataDir / "Scene_2.json", "Scene_2");
  engine->scenes().registerScene(dataDir / "Scene_2.json");
  engine->scenes().setDeterministic(true);
  int ran = 0;
  // The action must not run before the new scene is the active one, which it checks for itself.
  gm->AnsycLoadScene("Scene_2", [&] {
    ++ran;
    EXPECT_EQ(engine->scenes().activeSceneName(), "Scene_2");
  });
  // Stops on the frame in which the action ran; 120 frames is the limit for a load that never
  // finishes.
  for (int i = 0; i < 120 && !ran; ++i) frames(1);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(engine->find("Scene_2Ground"));
}

TEST_F(GameManagerFixture, LoadSceneFollowsTheLevelSceneRule) {
  writeScene(dataDir / "Scene_2.json", "Scene_2");
  engine->scenes().registerScene(dataDir / "Scene_2.json");
  auto db = std::make_shared<GameDB>();
  // The table gives Scene_1 for all eleven levels, yet level 11 loads Scene_2: the name comes from
  // LevelSceneRule and not straight from the table.
  for (int id = 1; id <= 11; ++id) {
    auto l = std::make_shared<Level>();
    l->ID = id;
    l->SceneName = "Scene_1";
    db->levels.push_back(l);
  }
  GameTables::Use(db);
  // A Ref turns empty when its object is destroyed, so it shows whether the manager outlived the
  // change of scene; the bare pointer could not.
  Ref<GameManager> alive(gm);
  gm->LoadScene(11);  // before the game manager's first frame: it stays all the same
  ASSERT_TRUE(alive);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Scene_2");
  gm->LoadScene(12);  // no such level: nothing to load
  EXPECT_EQ(engine->scenes().activeSceneName(), "Scene_2");
}

TEST_F(GameManagerFixture, TheSceneRuleReadsTheProfilesLevelForTheOverride) {
  auto db = std::make_shared<GameDB>();
  // With "scene_4" for every level, a different answer must come from the rule. "Scene_4" and
  // "scene_4" are two different names, and the comparisons below depend on the capital.
  for (int id = 1; id <= 30; ++id) {
    auto l = std::make_shared<Level>();
    l->ID = id;
    l->SceneName = "scene_4";
    db->levels.push_back(l);
  }
  auto wolf = std::make_shared<NPC>();
  wolf->ID = 8;
  wolf->LockLevel = 22;
  db->nPCs.push_back(wolf);
  GameTables::Use(db);
  // A reference, so the assignments to Level below reach the profile that the rule reads.
  PlayerInfo& profile = SaveManager::Get()->PlayerInfo;
  profile.Level = 21;
  EXPECT_EQ(LevelSceneRule::SceneFor(12), "Scene_4");
  // The same question about level 12 now gives "Scene_1", because the profile's level equals the
  // wolf's LockLevel of 22. Level 3 keeps its table scene, and level 31, which doesn't exist,
  // gives an empty name.
  profile.Level = 22;  // introduces the wolf
  EXPECT_EQ(LevelSceneRule::SceneFor(12), "Scene_1");
  EXPECT_EQ(LevelSceneRule::SceneFor(3), "scene_4");
  EXPECT_EQ(LevelSceneRule::SceneFor(31), "");
}

TEST_F(GameManagerFixture, TheInstanceGoesWithItsObject) {
  Ref<GameManager> old(gm);
  engine->destroy(&gm->gameObject());
  frames(1);
  EXPECT_FALSE(old);
  // After its object is gone, Get must make a new manager and not hand out the destroyed one.
  GameManager* again = GameManager::Get();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->gameObject().isDestroyPending());
}

}  // namespace
}  // namespace ws
