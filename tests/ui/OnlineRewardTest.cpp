// The online reward: gold for the minutes played, collected as it is or doubled by an ad.
#include <gtest/gtest.h>

#include "WeaponPanelWorld.h"
#include "core/EventCenter.h"
#include "platform/ui/Text.h"
#include "ui/home/OnlineRewardPanel.h"

namespace ws::test {
namespace {

// Fixture for the panel tests: it counts the two reset events and opens the panel over a bare
// canvas with a chosen playing time. The tests then tap the panel's controls and read the effect
// in the profile's gold, the `playedTime` clock, the home button and the counters.
class OnlineReward : public PanelWorld {
 protected:
  void SetUp() override {
    PanelWorld::SetUp();
    EventCenter::AddListener(EventTypeEnum::GameDataReset, CallBack1<HuntScore>([this](HuntScore) { ++dataResets; }));
    EventCenter::AddListener(EventTypeEnum::HomeReset, CallBack1<int32_t>([this](int32_t) { ++homeResets; }));
  }
  // The home screen's button and the panel it opens, popped open, with `played` seconds on the
  // clock a frame ago.
  void openPanel(float played) {
    homeButton = engine->createObject("OnlineButton", &canvas->transform());
    RectTransform::of(*homeButton);
    panelObject = layout("OnlineRewardPanel");
    panel = panelObject->getComponent<OnlineRewardPanel>();
    // Set before the panel is activated, because collecting is expected to hide this button; the
    // last test leaves it unset to check the home screen's button instead.
    panel->onlineHomeBnt = homeButton;
    panelObject->setActive(true);
    seconds(0.25f);
    // Written only after the opening pop has run, so the quarter second above is not added to the
    // time under test. The frame that follows refreshes the offer from the new value.
    gm().playedTime = played;
    frames(1);
  }
  std::string offered() { return panel->gold->text; }
  GameObject* control(const std::string& name) { return child(panelObject, "Frame/" + name); }

  GameObject* homeButton = nullptr;
  GameObject* panelObject = nullptr;
  OnlineRewardPanel* panel = nullptr;
  int dataResets = 0;
  int homeResets = 0;
};

TEST_F(OnlineReward, TheRewardCountsWholeMinutes) {
  struct Row {
    float seconds;
    int reward;
    int doubled;
  };
  // A started minute pays nothing, and doubling comes after the rounding: 179.9 seconds hold two
  // whole minutes, so 120 and then 240, not 359.
  for (Row r : {Row{0, 0, 0}, Row{59.9f, 0, 0}, Row{60, 60, 120}, Row{119.9f, 60, 120}, Row{179.9f, 120, 240},
                Row{180, 180, 360}, Row{3599.5f, 3540, 7080}}) {
    SCOPED_TRACE(r.seconds);
    EXPECT_EQ(OnlineRewardPanel::Reward(r.seconds), r.reward);
    EXPECT_EQ(OnlineRewardPanel::DoubleReward(r.seconds), r.doubled);
  }
}

TEST_F(OnlineReward, OpensWithAPop) {
  panelObject = layout("OnlineRewardPanel");
  panelObject->setActive(true);
  frames(1);
  EXPECT_LT(panelObject->transform().localScale().x, 0.5f);
  seconds(0.25f);
  EXPECT_FLOAT_EQ(panelObject->transform().localScale().x, 1);
}

TEST_F(OnlineReward, TheOfferGrowsWhileThePanelIsOpen) {
  openPanel(119.5f);
  EXPECT_EQ(offered(), "60");
  // From just over 119.5 seconds this crosses 120, so the second minute is complete and the offer
  // goes from 60 to 120.
  seconds(1);
  EXPECT_EQ(offered(), "120");
}

TEST_F(OnlineReward, CollectingAddsTheRewardAndStartsTheCountAgain) {
  openPanel(179.9f);
  EXPECT_EQ(offered(), "120");
  // Slowed on purpose, so the check below proves that collecting puts the time scale back to 1.
  engine->time().setTimeScale(0.5f);
  tap(control("Get"));
  EXPECT_EQ(profile().gold, 120);
  EXPECT_EQ(engine->time().timeScale(), 1);
  EXPECT_LT(gm().playedTime, 0.1f);
  EXPECT_EQ(dataResets, 1);
  EXPECT_EQ(homeResets, 1);
  EXPECT_FALSE(homeButton->activeSelf());
  seconds(0.25f);
  EXPECT_FALSE(panelObject->activeSelf()) << "squeezed shut, then hidden";
}

TEST_F(OnlineReward, CollectingDoubleAddsTwiceTheRewardAfterTheAdvertisement) {
  useAds();
  openPanel(179.9f);
  tap(control("Double"));
  EXPECT_EQ(profile().gold, 0) << "nothing before the reward";
  watchAd();  // the game clock stands still meanwhile
  EXPECT_EQ(profile().gold, 240);
  EXPECT_LT(gm().playedTime, 1) << "counted again from the reward on";
  // Unlike the plain collection, the doubled one raises no `GameDataReset`.
  EXPECT_EQ(dataResets, 0);
  EXPECT_FALSE(homeButton->activeSelf());
  seconds(0.25f);
  EXPECT_FALSE(panelObject->activeSelf());
}

TEST_F(OnlineReward, ClosingChangesNothing) {
  openPanel(179.9f);
  const float played = gm().playedTime;
  tap(control("Close"));
  seconds(0.25f);
  EXPECT_FALSE(panelObject->activeSelf());
  EXPECT_EQ(profile().gold, 0);
  EXPECT_GT(gm().playedTime, played) << "the time keeps counting";
  EXPECT_TRUE(homeButton->activeSelf());
  // Both counters only grow, so a zero sum means neither event fired.
  EXPECT_EQ(dataResets + homeResets, 0);

  // Closing let the clock run past 180, which would offer 180; putting it back makes the offer
  // comparable with the first one.
  gm().playedTime = 179.9f;
  panelObject->setActive(true);  // opened again, it offers the same reward
  frames(1);
  EXPECT_EQ(offered(), "120");
}

TEST_F(OnlineReward, ThePanelSaysTheMinutesOfPlayCountAtHomeAsInTheHunt) {
  openPanel(0);
  std::string says;
  for (Text* t : panelObject->getComponentsInChildren<Text>(true))
    if (t->text.find("minute") != std::string::npos) says = t->text;
  // Needed before the next check, since a search in an empty string finds nothing and would pass
  // without any text.
  ASSERT_FALSE(says.empty()) << "the panel says what it pays for";
  EXPECT_EQ(says.find("hunt"), std::string::npos) << "the home screen's minutes count too: \"" << says << "\"";
  seconds(61);  // on the home screen
  EXPECT_EQ(offered(), "60");
}

TEST_F(OnlineReward, TheMinutesPlayedAreKeptAcrossARestartUntilCollected) {
  // Quits and starts the engine on the same profile, then rebuilds the tables, managers and
  // canvas. Object pointers from before are stale afterwards; `openPanel` needs the new canvas and
  // sets its own pointers again.
  auto restart = [this] {
    engine->applicationQuit();
    startEngine();
    GameTables::Create();
    SaveManager::Get();
    GameManager::Get();
    canvas = engine->createObject("HomeCanvas");
    RectTransform::of(*canvas);
    canvas->addComponent<Canvas>();
    frames(1);
  };
  frames(1);
  gm().playedTime = 150;
  restart();
  EXPECT_NEAR(gm().playedTime, 150, 0.5f) << "two and a half minutes played before the restart";
  EXPECT_EQ(OnlineRewardPanel::Reward(gm().playedTime), 120);
  // The argument is read before the panel opens, so the restored time is written back unchanged:
  // about 150 seconds, two whole minutes, 120 gold.
  openPanel(gm().playedTime);
  tap(control("Get"));
  EXPECT_EQ(profile().gold, 120);
  restart();
  EXPECT_LT(gm().playedTime, 1) << "collected minutes are not paid again after a restart";
  EXPECT_EQ(profile().gold, 120);
}

TEST_F(OnlineReward, WithoutItsOwnButtonItHidesTheHomeScreensButton) {
  buildHome();
  GameObject* button = engine->createObject("OnlineButton", &canvas->transform());
  RectTransform::of(*button);
  home->online_btn = button;
  panelObject = layout("OnlineRewardPanel");
  // `onlineHomeBnt` stays unset here, so the button to hide has to come from the home screen's
  // `online_btn`.
  panel = panelObject->getComponent<OnlineRewardPanel>();
  // Far enough from a minute's edge that the pop and the tap cannot change the reward: 130 seconds
  // pay 120 until 180.
  gm().playedTime = 130;
  panelObject->setActive(true);
  seconds(0.25f);
  tap(control("Get"));
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(profile().gold, 120);
}

}  // namespace
}  // namespace ws::test
