// The loading screen: its counter, its prompt, the scenes it loads and when they appear.
#include <string>

#include "HomeWorld.h"
#include "core/LevelSceneRule.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/home/StartScene.h"

namespace ws::test {

// Steps the start scene frame by frame and checks what it shows and what it loads. `open` loads
// the scene, writes the profile's level and runs one frame; the tests then advance the engine and
// read the scene's label, its `progressValue` and its two loads, `async` for the home scene and
// `levelLoad` for the level. Waits are bounded, so a load that stalls fails an assertion instead
// of hanging the run. Tests with several cases begin each one with `freshWorld`.
class StartSceneTest : public HomeWorld {
 protected:
  // The start scene, on its first frame, for a profile at `level`.
  StartScene* open(int level = 1) {
    engine->scenes().loadScene("StartScene");
    // Written before the first frame runs, so the scene's work in that frame already sees this
    // level.
    SaveManager::Get()->PlayerInfo.Level = level;
    frames(1);
    return engine->findObjectOfType<StartScene>();
  }
  std::string label(StartScene& s) { return s.progress->text; }
};

TEST_F(StartSceneTest, TapsBeforeThePromptDoNothingAndTheFirstTapAfterItShowsHomeOverTheLevel) {
  StartScene* start = open();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(label(*start), "0%");
  // Tapping all through the loading and the count.
  bool counted = false;
  // Taps on frames 0, 7, 14 and so on fall at many different moments of the loading and the count.
  // If progress stalls, the limit of 600 frames ends the loop and the prompt check below reports
  // it.
  for (int i = 0; i < 600 && start->progressValue < 1; ++i) {
    if (i % 7 == 0) engine->system<InputSystem>().scripted().tap(centreOf(*start->_start));
    frames(1);
    counted = counted || label(*start) == "50%" || label(*start).find('%') != std::string::npos;
    ASSERT_EQ(engine->scenes().activeSceneName(), "StartScene") << "a tap during loading let the scenes in";
  }
  ASSERT_EQ(label(*start), StartScene::kPrompt);
  EXPECT_TRUE(counted);
  // With the prompt up and no new input nothing may change: an earlier tap must not be remembered
  // and let the scenes in now.
  frames(30);
  EXPECT_EQ(engine->scenes().activeSceneName(), "StartScene") << "the scenes came in without a tap";

  tap(*start->_start);
  ASSERT_TRUE(runUntil([&] { return engine->scenes().activeSceneName() == "Scene_1"; }, 30));
  // The active scene is the level, so finding Home as well shows that both loaded scenes are
  // present together.
  Home* home = gm().Home.get();
  ASSERT_NE(home, nullptr) << "the home screen did not come with the level";
  EXPECT_TRUE(home->gameObject().activeInHierarchy());
  EXPECT_EQ(engine->findObjectOfType<StartScene>(), nullptr) << "the start scene stayed";
  EXPECT_NE(engine->find("Backdrop Scene_1"), nullptr);
}

// In a window the sound device is opened after the start screen's first frame: a sound begun
// in that frame would stay silent.
TEST_F(StartSceneTest, TheFirstFramePlaysNoSound) {
  ASSERT_NE(open(), nullptr);
  for (const AudioSource* source : engine->findObjectsOfType<AudioSource>())
    EXPECT_FALSE(source->isPlaying()) << source->gameObject().name() << " plays in the first frame";
}

TEST_F(StartSceneTest, TheCounterStartsOnlyOnceTheHomeSceneIsNearlyLoaded) {
  StartScene* start = open();
  ASSERT_NE(start, nullptr);
  // -1 means the count has not begun; the loop ends on the first frame whose label is no longer
  // "0%".
  int firstCount = -1;
  for (int i = 0; i < 600 && firstCount < 0; ++i) {
    frames(1);
    if (label(*start) != "0%") {
      firstCount = i;
      ASSERT_NE(start->async, nullptr);
      EXPECT_GE(start->async->progress(), 0.9f) << "counting began at " << label(*start);
    } else if (start->async) {
      // The load may rest at 0.9 while the label still reads "0%", so the bound sits just above
      // 0.9.
      EXPECT_LT(start->async->progress(), 0.9f + 1e-6f);
    }
  }
  ASSERT_GE(firstCount, 0) << "the counter never started";
  // Labels run through whole percentages up to the prompt.
  std::string previous = label(*start);
  // `std::stoi` stops at the percent sign, so "50%" compares as 50. Equal neighbours are allowed
  // because one label can last several frames.
  ASSERT_TRUE(runUntil([&] {
    std::string now = label(*start);
    if (now != StartScene::kPrompt) {
      EXPECT_EQ(now.back(), '%');
      EXPECT_GE(std::stoi(now), std::stoi(previous));
      previous = now;
    }
    return now == StartScene::kPrompt;
  }, 120));
  // The prompt is never stored in `previous`, which therefore still holds the last percentage
  // shown.
  EXPECT_EQ(previous, "100%") << "the count stopped short of 100 before the prompt";
  EXPECT_FLOAT_EQ(start->progressValue, 1);
}

TEST_F(StartSceneTest, TheLevelSceneFollowsTheProfilesLevel) {
  struct Case {
    int profileLevel;
    int expectedLevel;  // the game manager's level
  };
  // Profile level 101 expects 100: the game manager's level stops there while the profile's may go
  // on.
  for (Case c : {Case{1, 1}, Case{7, 7}, Case{11, 11}, Case{16, 16}, Case{100, 100}, Case{101, 100}}) {
    SCOPED_TRACE("profile level " + std::to_string(c.profileLevel));
    freshWorld();
    StartScene* start = open(c.profileLevel);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(runUntil([&] { return start->levelLoad() != nullptr; }, 60));
    EXPECT_EQ(gm().level, c.expectedLevel);
    ASSERT_NE(gm().Level, nullptr);
    EXPECT_EQ(gm().Level->ID, c.expectedLevel);
    std::string expected = LevelSceneRule::SceneFor(c.expectedLevel);
    EXPECT_EQ(start->levelLoad()->sceneName(), expected);
    // Levels 7 and 11 are also checked without the rule, against the table and a fixed name, so a
    // mistake in the rule cannot confirm itself.
    if (c.profileLevel == 7) {
      EXPECT_EQ(expected, GameTables::FindLevel(7)->SceneName);
    }
    if (c.profileLevel == 11) {
      EXPECT_EQ(expected, "Scene_2");
    }
    EXPECT_EQ(start->async->sceneName(), "HomeScene");
  }
}

TEST_F(StartSceneTest, TheSunStaysClearOfTheTitleOnWideAndNarrowScreens) {
  for (Vec2 screen : {Vec2(1280, 720), Vec2(2400, 1080)}) {
    SCOPED_TRACE(screen.x);
    freshWorld();
    engine->system<UiSystem>().setScreenSize(screen);
    open();
    engine->system<UiSystem>().layout();
    GameObject* sun = engine->find("StartCanvas/Sun");
    GameObject* title = engine->find("StartCanvas/Title");
    ASSERT_TRUE(sun && title);
    Vec3 s[4], t[4];
    RectTransform::of(*sun).worldCorners(s);
    RectTransform::of(*title).worldCorners(t);
    // The title's letters: its measured size about the centre of its (centred) rectangle.
    Text& text = *title->getComponent<Text>();
    // Text sizes are in layout units and corners in world units. A rectangle laid out 400 wide
    // that spans 600 gives a scale of 1.5, so text 300 wide reaches 225 to each side of the
    // centre.
    const float scale = (t[2].x - t[0].x) / RectTransform::of(*title).laidOutRect().width();
    const Vec2 centre = Vec2(t[0] + t[2]) * 0.5f;
    const Vec2 half = Vec2(text.preferredWidth(), text.preferredHeight()) * scale * 0.5f;
    // Corner 0 holds the smallest x and y, corner 2 the largest. A gap on one side is enough to
    // keep two boxes apart; edges that merely touch count as covering.
    const bool apart = s[2].x < centre.x - half.x || s[0].x > centre.x + half.x || s[2].y < centre.y - half.y ||
                       s[0].y > centre.y + half.y;
    EXPECT_TRUE(apart) << "the sun covers the title's letters";
    EXPECT_GE(s[0].x, 0);
    EXPECT_LE(s[2].x, screen.x);
    EXPECT_LE(s[2].y, screen.y) << "the sun stays on the screen";
    // A round sun, not a plain square.
    EXPECT_EQ(sun->getComponent<Image>(), nullptr);
    // The disc is a round text character, so its shape comes from the font and needs no picture.
    Text* disc = sun->getComponent<Text>();
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->text, "\u25cf");
  }
}

}  // namespace ws::test
