// The home screen: what it shows on opening, the online button, the crediting of the gold brought
// back from a level, the level panel and the start of a level.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../services/RecordingStore.h"
#include "HomeWorld.h"
#include "core/EventCenter.h"
#include "core/IOhelper.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/SnappingList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/services/StoreSystem.h"
#include "services/AttributionTracker.h"
#include "services/GoogleInAppReview.h"
#include "ui/home/StorePanel.h"

namespace ws::test {

namespace {

// Records the analytics events as the attribution service would send them.
class RecordingAttribution : public AttributionSdk {
 public:
  // Keeps a reference to the test's vector, so the events can still be read after the object
  // itself has been handed to PlatformServices. The vector has to live for as long as events can
  // arrive.
  explicit RecordingAttribution(std::vector<std::pair<std::string, EventParams>>& sent) : sent_(sent) {}
  void setIsDebug(bool) override {}
  void initSDK(const std::string&, const std::string&, AttributionReceiver*) override {}
  void startSDK() override {}
  void sendEvent(const std::string& name, const EventParams& params) override { sent_.emplace_back(name, params); }
  void log(const std::string&, const std::string&) override {}
  EventParams callbackStringToDictionary(const std::string&) override { return {}; }

 private:
  std::vector<std::pair<std::string, EventParams>>& sent_;
};

// An empty Ref counts as not shown, and so does an object whose parent is inactive. Scale is not
// looked at: a level panel squeezed flat to scale 0 still counts as shown, so tests of that panel
// read its scale or use levelPanelOpen().
bool shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

}  // namespace

// Opens the home screen over a prepared profile. A test calls open() before it touches `home` or
// list(), since both go through the pointer that open() fills in.
class HomeScreenTest : public HomeWorld {
 protected:
  // The home screen for a profile prepared by `setUp`.
  Home* open(const std::function<void(PlayerInfo&, GameManager&)>& setUp = {}) {
    GameTables::Create();
    // The profile is changed before the scene loads, because the home screen decides on opening
    // what it shows. Without a `setUp` the profile and the GameManager stay as they are, which the
    // second opening in the once-per-run test depends on.
    if (setUp) setUp(profile(), gm());
    engine->scenes().loadScene(Constant::HomeScene);
    home = gm().Home.get();
    return home;
  }
  // True only once the panel has grown to full size and clicks are taken again. Being active is
  // not enough, because a closed panel stays active at scale 0. The bound 0.999 leaves room for
  // rounding at the end of the growth.
  bool levelPanelOpen() {
    GameObject* panel = home->levelPanel.get();
    return panel && panel->activeInHierarchy() && panel->transform().localScale().x > 0.999f &&
           !home->Mask_input->activeSelf() && !engine->system<UiEventSystem>().inputHeld();
  }
  SnappingList& list() { return *home->StorePanel->list; }
  // The frame after the request lets the removal go through before another home screen is opened.
  // `home` still holds the old address afterwards and must not be used until open() sets it again.
  void closeHome() {
    engine->destroy(&home->gameObject());
    frames(1);
  }

  // A plain pointer that does not notice when the screen goes. Once a hunt may have started, tests
  // ask gm().Home instead.
  Home* home = nullptr;
};

TEST_F(HomeScreenTest, OpeningFollowsTheProfile) {
  struct Case {
    const char* name;
    int level;
    bool firstpurchase, jumpedThisRun, reviewed;
    bool mask, area, offerButton, offerPanel, review;
  };
  // The rows sit on both sides of each threshold: 2 and 3 for the attributes, 9 and 10 for the
  // offer, with 5 as the lowest level here that brings the rating prompt. Mask and attribute area
  // exclude each other in every row. The offer's button and its panel differ: the button shows at
  // level 1 already, the panel from level 10.
  const Case cases[] = {
      {"new player", 1, false, false, false, true, false, true, false, false},
      {"level 2: attributes still covered", 2, false, false, false, true, false, true, false, false},
      {"level 3: attributes open", 3, false, false, false, false, true, true, false, false},
      {"level 5: the rating prompt", 5, false, false, false, false, true, true, false, true},
      {"level 5, already rated", 5, false, false, true, false, true, true, false, false},
      {"level 9: no offer yet", 9, false, false, false, false, true, true, false, true},
      {"level 10: the offer opens", 10, false, false, false, false, true, true, true, true},
      {"level 10, offer taken", 10, true, false, false, false, true, false, false, true},
      {"level 10, offer already opened by itself", 10, false, true, false, false, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening has side effects, so each row needs its own world: the row "level 10: the offer
    // opens" leaves isjumpPur set, which would keep the offer shut in a later row.
    freshWorld();
    open([&](PlayerInfo& p, GameManager& g) {
      p.Level = c.level;
      p.firstpurchase = c.firstpurchase;
      p.GoogleInAppReview = c.reviewed;
      g.isjumpPur = c.jumpedThisRun;
    });
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(shown(home->attributeMask), c.mask);
    EXPECT_EQ(shown(home->attribute), c.area);
    EXPECT_EQ(shown(home->firstpurchaseBtn), c.offerButton);
    EXPECT_EQ(shown(home->firstpurchase_panel), c.offerPanel);
    EXPECT_EQ(shown(home->GoogleInAppReview), c.review);
    // Checked only where the panel opened, because the last row sets isjumpPur itself and would
    // prove nothing.
    if (c.offerPanel) {
      EXPECT_TRUE(profile().isShowFis);
      EXPECT_TRUE(gm().isjumpPur);
    }
    EXPECT_EQ(home->gold_text->text, std::to_string(profile().gold));
    // Opening also selects the main weapon, so gunid and the profile agree from the start.
    EXPECT_EQ(gm().gunid, profile().mainWeapon);
  }
}

TEST_F(HomeScreenTest, TheOfferAndTheRatingPromptOpenByThemselvesOncePerRun) {
  open([](PlayerInfo& p, GameManager&) { p.Level = 12; });
  EXPECT_TRUE(shown(home->firstpurchase_panel));
  EXPECT_TRUE(shown(home->GoogleInAppReview));
  closeHome();
  // Opened without a `setUp`, so the level is still 12 and neither the purchase nor the rating was
  // made. What keeps both panels shut is therefore what the run remembers from the first opening.
  open();
  EXPECT_FALSE(shown(home->firstpurchase_panel));
  EXPECT_FALSE(shown(home->GoogleInAppReview));
  EXPECT_TRUE(shown(home->firstpurchaseBtn)) << "the entry button stays until the offer is taken";
}

// The reward is 1000 gold on top of the 70 the profile starts with, hence 1070. The test follows
// it through the tap, a second tap and the save file.
TEST_F(HomeScreenTest, TheRatingPromptPaysOnceForOpeningTheStorePage) {
  open([](PlayerInfo& p, GameManager&) {
    // High enough for the rating prompt and below 10, so that the first purchase offer does not
    // open as well.
    p.Level = 5;
    p.gold = 70;
  });
  ASSERT_TRUE(shown(home->GoogleInAppReview));
  // The same name stands for three things here: the object on the home screen, the component type
  // on it and the profile's flag that the prompt has been answered.
  auto* panel = home->GoogleInAppReview->getComponent<GoogleInAppReview>();
  ASSERT_NE(panel, nullptr) << "the home screen's prompt is the rating panel";
  auto recording = std::make_unique<RecordingStore>();
  // Taken before the bridge is moved away. Moving the unique_ptr passes on the ownership and
  // leaves the object where it is, so the reference stays good while the StoreSystem holds the
  // bridge.
  RecordingStore& store = *recording;
  store.installed = {"com.android.vending"};
  engine->system<StoreSystem>().setBridge(std::move(recording));
  ASSERT_TRUE(runUntil([&] { return levelPanelOpen(); }));
  ASSERT_TRUE(panel->_get);
  tap(*panel->_get);
  ASSERT_EQ(store.intents.size(), 1u);
  EXPECT_EQ(store.intents[0].data(), "market://details?id=com.lorvik.com");
  EXPECT_EQ(store.intents[0].package(), "com.android.vending");
  EXPECT_EQ(profile().gold, 1070);
  EXPECT_TRUE(profile().GoogleInAppReview);
  EXPECT_FALSE(shown(home->GoogleInAppReview));
  tap(*panel->_get);
  EXPECT_EQ(profile().gold, 1070) << "a hidden panel pays nothing";
  // Read back from the file, because the flag and the gold have to be saved together: gold saved
  // without the flag would let the prompt pay again in the next run.
  ASSERT_TRUE(SaveManager::Get()->ManualSave());
  IOhelper::ReadResult saved = IOhelper::GteData(SaveManager::Get()->savePath());
  ASSERT_EQ(saved.kind, IOhelper::ReadResult::Kind::Loaded);
  EXPECT_TRUE(saved.data.GoogleInAppReview);
  EXPECT_EQ(saved.data.gold, 1070);
}

TEST_F(HomeScreenTest, TheOnlineButtonComesAfterTwoMinutesOfPlay) {
  open();
  struct Case {
    float played;
    bool button;
    const char* offered;
  };
  // The amount offered is the time played, rounded down to whole minutes and given in seconds:
  // 119.9 gives 60, 179.5 gives 120 and 245 gives 240. The text follows the time even while the
  // button is hidden; the button needs 120.
  for (Case c : {Case{0, false, "0"}, Case{119.9f, false, "60"}, Case{120, true, "120"}, Case{179.5f, true, "120"},
                 Case{245, true, "240"}}) {
    SCOPED_TRACE("played " + std::to_string(c.played));
    // All cases share one home screen, so the button is hidden by hand and has to be shown again
    // by the frame that follows. Even if that frame adds its 1/60 s, 119.9 stays below 120.
    home->online_btn->setActive(false);
    gm().playedTime = c.played;
    frames(1);
    EXPECT_EQ(shown(home->online_btn), c.button);
    EXPECT_EQ(home->online_Text->text, c.offered);
  }
}

// 100 gold in the profile and 250 from the level make 350, added in one step. The condition given
// to runUntil is run before each step, so it doubles as a probe that sees every frame.
TEST_F(HomeScreenTest, TheLevelRewardIsCreditedOnceWhenTheLastCoinArrives) {
  open([](PlayerInfo& p, GameManager& g) {
    p.Level = 4;
    p.gold = 100;
    g.LevelGold = 250;
  });
  int credited = 0;
  int lastGold = profile().gold;
  bool coinsInFlight = false;
  ASSERT_TRUE(runUntil([&] {
    std::vector<GameObject*> coins;
    for (Transform* t : home->transform().children())
      if (t->gameObject().name() == "Coin") coins.push_back(&t->gameObject());
    bool anyShown = false;
    for (GameObject* c : coins) anyShown = anyShown || c->activeSelf();
    // On the frame of the credit all the coins must still exist but be hidden, since the last one
    // has just arrived. Moving lastGold along makes a second credit count as well, so `credited`
    // would become 2.
    if (profile().gold != lastGold) {
      ++credited;
      EXPECT_EQ(profile().gold, 350);
      EXPECT_EQ(coins.size(), static_cast<size_t>(Home::kRewardCoins));
      EXPECT_FALSE(anyShown) << "gold credited before the last coin arrived";
      EXPECT_TRUE(coinsInFlight) << "gold credited without any coin";
      EXPECT_EQ(home->gold_text->text, "350");
      lastGold = profile().gold;
    }
    // Updated after the gold check, so coinsInFlight tells there whether a coin was seen on an
    // earlier frame, not on the one being examined.
    coinsInFlight = coinsInFlight || anyShown;
    return levelPanelOpen();
  }, 60 * 10));
  EXPECT_EQ(credited, 1);
  EXPECT_EQ(gm().LevelGold, 0) << "opening the level panel clears the level's gold";
  EXPECT_EQ(list().currentSnapIndex(), 4) << "the list ends on the highest unlocked level";

  // Another opening broadcast credits nothing more.
  EventCenter::Broadcast(EventTypeEnum::OpenlevelPanel);
  // Long enough for a second round to finish: without a reward the panel takes about 1.1 s at most
  // in the test below, so a late credit would show by now.
  seconds(5);
  EXPECT_EQ(profile().gold, 350);
}

TEST_F(HomeScreenTest, WithNoRewardTheLevelPanelOpens) {
  struct Case {
    int level;
    bool scrolls;
    float earliest, latest;  // seconds after OpenlevelPanel
  };
  // The bounds are a frame or so wide. At 1/60 s a frame, 0.1 to 0.12 s allows 6 or 7 frames and
  // 1.1 to 1.12 s allows 66 or 67. The list's scroll to level 6 thus costs one second more than
  // level 1, where it has nowhere to go.
  for (Case c : {Case{1, false, 0.1f, 0.12f}, Case{6, true, 1.1f, 1.12f}}) {
    SCOPED_TRACE("profile level " + std::to_string(c.level));
    freshWorld();
    int broadcastFrame = -1;
    // Added after freshWorld() and before open(), so that it belongs to this case's world and
    // cannot miss the broadcast.
    EventCenter::AddListener(EventTypeEnum::OpenlevelPanel,
                             CallBack([&] { broadcastFrame = static_cast<int>(engine->time().frameCount()); }));
    open([&](PlayerInfo& p, GameManager&) { p.Level = c.level; });
    const float offsetAtOpen = list().scrollOffset();
    bool snapped = false;
    ASSERT_TRUE(runUntil([&] {
      // Collected on every frame, because the scroll can be over by the time the panel comes up.
      snapped = snapped || list().isSnapping();
      // Waits for the panel to be switched on, not for levelPanelOpen(), which would add the time
      // of its growth to the measurement.
      return home->levelPanel->activeSelf();
    }, 600));
    ASSERT_GE(broadcastFrame, 0);
    float waited = static_cast<float>(engine->time().frameCount() - broadcastFrame) * kDt;
    EXPECT_GE(waited, c.earliest);
    EXPECT_LE(waited, c.latest);
    EXPECT_EQ(snapped, c.scrolls);
    if (!c.scrolls) {
      EXPECT_FLOAT_EQ(list().scrollOffset(), offsetAtOpen);
    }
    EXPECT_EQ(list().currentSnapIndex(), c.level);
    EXPECT_EQ(home->Level_text->text, std::to_string(c.level));
    int coins = 0;
    for (Transform* t : home->transform().children()) coins += t->gameObject().name() == "Coin";
    EXPECT_EQ(coins, 0) << "coins flew with nothing to credit";
  }
}

// The attribution is replaced before the home screen opens, and the tracker that turns game events
// into analytics is added before the tap. The general event with the level as a parameter must
// come before the one that carries the level in its name.
TEST_F(HomeScreenTest, PlayStartsTheLevelAndReportsItInOrder) {
  std::vector<std::pair<std::string, EventParams>> sent;
  engine->system<PlatformServices>().setAttribution(std::make_unique<RecordingAttribution>(sent));
  open([](PlayerInfo& p, GameManager& g) {
    p.Level = 7;
    p.GoogleInAppReview = true;  // no rating prompt over the level panel
    g.adcount = 2;
  });
  engine->createObject("Analytics")->addComponent<AttributionTracker>();
  ASSERT_TRUE(runUntil([&] { return levelPanelOpen(); }));
  // Drops whatever opening the screen has sent, so the two entries below come from the tap alone.
  sent.clear();
  tap(*home->Play_Btn);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].first, "af_level_achieved");
  EXPECT_EQ(sent[0].second, (EventParams{{"af_level", "7"}}));
  EXPECT_EQ(sent[1].first, "af_level7");
  EXPECT_TRUE(sent[1].second.empty());
  EXPECT_EQ(gm().adcount, 3);
  // The tap has stepped three frames, so the screen is already gone. From here on only gm() and
  // the engine may be asked, not `home`.
  EXPECT_EQ(gm().Home.get(), nullptr) << "the home screen stays after the level started";
  EXPECT_EQ(engine->find("Home"), nullptr);
}

TEST_F(HomeScreenTest, TheHomePageFitsNarrowAndWideWindows) {
  open([](PlayerInfo& p, GameManager&) {
    p.Level = 4;  // the upgrades show at the side
    p.GoogleInAppReview = true;
  });
  ASSERT_TRUE(runUntil([&] { return levelPanelOpen(); }));
  home->LevelPanel->setActive(false);
  Transform* page = home->transform().find("Panels/HomePanel");
  ASSERT_NE(page, nullptr);
  for (Vec2 screen : {Vec2(1024, 768), Vec2(1280, 720), Vec2(2400, 1080)}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    UiSystem& ui = engine->system<UiSystem>();
    ui.setScreenSize(screen);
    // Laid out directly, without stepping a frame, so the corners belong to the new size and no
    // animation moves on in between.
    ui.layout();
    int checked = 0;
    for (int i = 0; i < page->childCount(); ++i) {
      GameObject& part = page->child(i)->gameObject();
      if (!part.activeInHierarchy()) continue;
      Vec3 c[4];
      RectTransform::of(part).worldCorners(c);
      // Corners 0 and 2 are opposite ones. Taking the smaller and larger of each coordinate gives
      // a proper rectangle even if an element is mirrored. The check below allows one pixel for
      // rounding.
      const Vec2 lo = glm::min(Vec2(c[0]), Vec2(c[2])), hi = glm::max(Vec2(c[0]), Vec2(c[2]));
      EXPECT_TRUE(lo.x >= -1 && lo.y >= -1 && hi.x <= screen.x + 1 && hi.y <= screen.y + 1)
          << part.name() << " reaches outside the window: " << lo.x << "," << lo.y << " to " << hi.x << "," << hi.y;
      ++checked;
    }
    // Keeps the test from passing with nothing examined, should the page's parts all be inactive.
    EXPECT_GE(checked, 3);
  }
}

TEST_F(HomeScreenTest, TheFirstLevelPanelShowsTheStartingWeaponStrongEnough) {
  open([](PlayerInfo& p, GameManager&) { p.GoogleInAppReview = true; });
  ASSERT_TRUE(runUntil([&] { return levelPanelOpen(); }));
  auto gun = GameTables::FindGun(profile().mainWeapon);
  EXPECT_EQ(home->tipDamage_text->text, std::to_string(gun->damage));
  // Red marks a weapon too weak for the level; both the number and its caption have to be free of
  // it for a profile that has just begun.
  EXPECT_NE(home->tipDamage_text->color, Vec4(1, 0, 0, 1)) << "level 1 calls the starting weapon too weak";
  EXPECT_NE(home->tipdamageDes->color, Vec4(1, 0, 0, 1));
}

TEST_F(HomeScreenTest, ClicksMadeWhileTheScreenChangesNeverLandOnWhatComesNext) {
  // Clicking on and on while the reward of the last level is credited: the level panel opens
  // under the pointer and must not take a click meant for the screen before it.
  open([](PlayerInfo& p, GameManager& g) {
    p.Level = 2;
    p.GoogleInAppReview = true;
    g.LevelGold = 400;
  });
  // One frame lays the screen out; before it the button's centre would not be its place on the
  // screen.
  frames(1);
  const Vec2 start = centreOf(*home->_start_btn);  // START opens where PLAY is
  ScriptedInput& mouse = engine->system<InputSystem>().scripted();
  // Leaves out the inputHeld() part of levelPanelOpen() on purpose. The clicking goes on until the
  // panel looks open, even if clicks are still being held back then.
  auto opened = [this] {
    GameObject* panel = home->levelPanel.get();
    return panel->activeInHierarchy() && panel->transform().localScale().x > 0.999f && !home->Mask_input->activeSelf();
  };
  // gm().Home is asked before opened(), which reads `home`: if a click did start the hunt, the
  // loop ends without touching the screen that has gone. A click every 8 frames makes 7.5 a
  // second, for 10 s at most.
  for (int frame = 0; frame < 600 && gm().Home && !opened(); ++frame) {
    if (frame % 8 == 0) mouse.tap(start);
    engine->step(kDt);
  }
  ASSERT_NE(gm().Home.get(), nullptr) << "a click made during the change started the hunt";
  seconds(1);
  ASSERT_NE(gm().Home.get(), nullptr) << "a click made during the change started the hunt";
  EXPECT_TRUE(levelPanelOpen());
  EXPECT_EQ(profile().gold, 400);

  // A double click on PLAY opens the level panel and stays there, though START lies under it.
  tap(*home->Close_bnt);
  seconds(1);
  const Vec2 play = centreOf(*home->_start_btn);
  // The second click comes 4 frames after the first, about 0.07 s. Both go straight to the
  // scripted input, because the tap() helper would wait until clicks are taken again and so hide
  // what is tested.
  mouse.tap(play).wait(4).tap(play);
  seconds(1);
  ASSERT_NE(gm().Home.get(), nullptr) << "the second click started the hunt";
  EXPECT_TRUE(levelPanelOpen());
  tap(*home->Play_Btn);
  EXPECT_EQ(gm().Home.get(), nullptr) << "a click once the panel has opened starts the hunt";
}

// Enter is pressed twice with different results. With the level panel squeezed flat it acts on the
// home page and opens the panel; with the panel open it starts the hunt.
TEST_F(HomeScreenTest, EnterPressesTheDefaultButtonOfThePanelOnTop) {
  open([](PlayerInfo& p, GameManager&) {
    p.Level = 2;
    p.GoogleInAppReview = true;
  });
  ASSERT_TRUE(runUntil([&] { return levelPanelOpen(); }));
  tap(*home->Close_bnt);
  seconds(0.5f);
  ScriptedInput& keys = engine->system<InputSystem>().scripted();
  gm().gunid = 1000;  // an owned weapon: START opens the level panel
  keys.tapKey(Key::Return);
  EXPECT_TRUE(runUntil([&] { return levelPanelOpen(); }, 300)) << "Enter presses START";
  keys.tapKey(Key::Return);
  frames(3);
  EXPECT_EQ(gm().Home.get(), nullptr) << "with the level panel on top, Enter presses its Play";
}

// The same button is tapped with weapon 1003, which is not owned, and then with 1000. The second
// tap opens the panel, which shows that the first was refused and did not simply miss the button.
TEST_F(HomeScreenTest, TheStartButtonOpensTheLevelPanelOnlyWithAnOwnedWeapon) {
  open([](PlayerInfo& p, GameManager&) { p.Level = 2; });
  ASSERT_TRUE(runUntil([&] { return levelPanelOpen(); }));
  tap(*home->Close_bnt);
  seconds(0.3f);
  EXPECT_FLOAT_EQ(home->LevelPanel->transform().localScale().x, 0);
  EXPECT_TRUE(home->LevelPanel->activeSelf()) << "closing squeezes the panel flat, it stays active";

  // An unowned weapon with no advertisement to watch: nothing happens.
  gm().gunid = 1003;
  tap(*home->_start_btn);
  seconds(0.3f);
  EXPECT_FLOAT_EQ(home->LevelPanel->transform().localScale().x, 0);

  gm().gunid = 1000;
  tap(*home->_start_btn);
  seconds(0.3f);
  EXPECT_FLOAT_EQ(home->LevelPanel->transform().localScale().x, 1);
}

TEST_F(HomeScreenTest, TakingTheFirstPurchaseGrantsTheBundleAndClosesTheOffer) {
  open([](PlayerInfo& p, GameManager&) {
    p.Level = 10;
    p.GoogleInAppReview = true;  // the rating prompt would cover the offer
  });
  ASSERT_TRUE(shown(home->firstpurchase_panel));
  ASSERT_TRUE(runUntil([&] { return levelPanelOpen(); }));
  tap(*home->firstpurchase_purchasebtn);
  EXPECT_TRUE(profile().RemoveAd);
  EXPECT_TRUE(profile().firstpurchase);
  // 1000 is the weapon the profile had already and 1004 comes with the bundle. Comparing the whole
  // list also rules out a weapon added twice.
  EXPECT_EQ(profile().playerWeaponList, (std::vector<int32_t>{1000, 1004}));
  EXPECT_FALSE(shown(home->firstpurchase_panel));
  EXPECT_FALSE(shown(home->firstpurchaseBtn));
}

TEST_F(HomeScreenTest, TheTabsSwitchThePanels) {
  open([](PlayerInfo& p, GameManager&) { p.Level = 3; });
  ASSERT_TRUE(runUntil([&] { return levelPanelOpen(); }));
  // Gives null for a path that does not exist, so the assertion below stops the test before
  // anything is read through it.
  auto panel = [&](const char* path) -> GameObject* {
    Transform* t = home->transform().find(path);
    return t ? &t->gameObject() : nullptr;
  };
  GameObject* homePanel = panel("Panels/HomePanel");
  GameObject* shopPanel = panel("Panels/ShopPanel");
  GameObject* weaponPanel = panel("Panels/WeaponPanel");
  ASSERT_TRUE(homePanel && shopPanel && weaponPanel);
  // Going to the shop, the weapons and back home makes each panel be entered once and left once.
  // SwitchPanel is called directly, so the tab buttons themselves are not part of this test.
  home->SwitchPanel(Home::PanelType::Shop);
  frames(1);
  EXPECT_TRUE(shopPanel->activeSelf());
  EXPECT_FALSE(homePanel->activeSelf());
  home->SwitchPanel(Home::PanelType::Weapon);
  frames(1);
  EXPECT_TRUE(weaponPanel->activeSelf());
  EXPECT_FALSE(shopPanel->activeSelf());
  home->SwitchPanel(Home::PanelType::Home);
  frames(1);
  EXPECT_TRUE(homePanel->activeSelf());
  EXPECT_FALSE(weaponPanel->activeSelf());
}

}  // namespace ws::test

namespace ws::test {

// Three things are open at level 12, and each Escape may close one: the rating prompt, then the
// offer, then the level panel. The last is recognised by its scale, since it stays active.
TEST_F(HomeScreenTest, EscapeClosesThePopUpOnTopOneAtATime) {
  open([](PlayerInfo& p, GameManager&) { p.Level = 12; });  // the offer and the rating prompt open by themselves
  ASSERT_TRUE(runUntil([&] { return levelPanelOpen(); }));
  ASSERT_TRUE(shown(home->GoogleInAppReview));
  ASSERT_TRUE(shown(home->firstpurchase_panel));
  ScriptedInput& keys = engine->system<InputSystem>().scripted();
  auto escape = [&] {
    keys.tapKey(Key::Escape);
    // Lets the closing animation finish, so the next press meets the panel below and not the one
    // still going.
    seconds(0.8f);
  };
  escape();
  EXPECT_FALSE(shown(home->GoogleInAppReview)) << "the prompt on top goes first";
  EXPECT_TRUE(shown(home->firstpurchase_panel));
  escape();
  EXPECT_FALSE(shown(home->firstpurchase_panel));
  EXPECT_GT(home->LevelPanel->transform().localScale().x, 0.999f);
  escape();
  EXPECT_FLOAT_EQ(home->LevelPanel->transform().localScale().x, 0) << "then the level panel";
  EXPECT_NE(gm().Home.get(), nullptr) << "Escape starts nothing";

  // Switched on by hand, because the two minutes of play that would bring it have not passed.
  home->online_btn->setActive(true);
  tap(*home->online_btn);
  seconds(0.5f);
  ASSERT_TRUE(shown(home->online_Panel));
  escape();
  EXPECT_FALSE(shown(home->online_Panel));

  Transform* gear = home->transform().find("TopBar/Gear");
  Transform* settings = home->transform().find("Settings");
  ASSERT_TRUE(gear && settings);
  tap(gear->gameObject());
  ASSERT_TRUE(settings->gameObject().activeInHierarchy());
  escape();
  EXPECT_FALSE(settings->gameObject().activeInHierarchy());
}

TEST_F(HomeScreenTest, TheWheelOverTheWeaponListScrollsIt) {
  open([](PlayerInfo& p, GameManager&) { p.Level = 2; });
  ASSERT_TRUE(runUntil([&] { return levelPanelOpen(); }));
  tap(*home->Close_bnt);
  seconds(0.5f);
  home->SwitchPanel(Home::PanelType::Weapon);
  seconds(0.5f);
  Transform* list = home->transform().find("Panels/WeaponPanel/List");
  Transform* content = home->transform().find("Panels/WeaponPanel/List/Viewport/Content");
  ASSERT_TRUE(list && content);
  InputSystem& input = engine->system<InputSystem>();
  // The pointer has to be over the list before the wheel turns, since the scroll goes to what lies
  // under it. The half second lets the movement come to rest before the content's height is read;
  // that height grows as the list shows entries further down.
  auto wheel = [&](float notches) {
    input.submit(InputEvent::pointerMove(centreOf(list->gameObject())));
    input.submit(InputEvent::scrolled(Vec2(0, notches)));
    seconds(0.5f);
    return RectTransform::of(content->gameObject()).anchoredPosition().y;
  };
  const float top = RectTransform::of(content->gameObject()).anchoredPosition().y;
  const float down = wheel(-1);
  EXPECT_GT(down, top + 10) << "the wheel towards the player shows the weapons further down";
  float bottom = down;
  // Thirty notches are meant to be more than the list is long. One more then has to leave the
  // position unchanged, which shows the end has been reached.
  for (int i = 0; i < 30; ++i) bottom = wheel(-1);
  EXPECT_FLOAT_EQ(wheel(-1), bottom) << "and stops at the end of the list";
  float back = bottom;
  for (int i = 0; i < 30; ++i) back = wheel(1);
  EXPECT_NEAR(back, top, 0.5f) << "back up to the top, no further";
}

}  // namespace ws::test

namespace ws::test {

TEST_F(HomeScreenTest, BackFromALostHuntTheUpgradesShowTheLevelsTheProfileHolds) {
  open([](PlayerInfo& p, GameManager& gm) {
    p.Level = 4;
    p.attributeDamage_Lv = 1;
    p.attributeRewared_Lv = 2;
    gm.LevelGold = 40;  // the kill gold of a lost hunt, credited with the coin burst
  });
  // Two frames in, the reward is still being credited. The labels must be right already here, and
  // again once the level panel has opened.
  frames(2);
  ASSERT_EQ(home->attributes.size(), 2u);
  EXPECT_EQ(home->attributes[0]._attribute_lv_Text->text, "1");
  EXPECT_EQ(home->attributes[0]._Slider_text->text, "1/15");
  EXPECT_EQ(home->attributes[1]._attribute_lv_Text->text, "2");
  ASSERT_TRUE(runUntil([&] { return levelPanelOpen(); }));
  EXPECT_EQ(home->attributes[0]._attribute_lv_Text->text, "1");
}

}  // namespace ws::test

namespace ws::test {

TEST_F(HomeScreenTest, PagingToALockedWeaponLeavesPlayOnTheHuntTab) {
  open([](PlayerInfo& p, GameManager&) { p.Level = 2; });
  ASSERT_TRUE(runUntil([&] { return levelPanelOpen(); }));
  tap(*home->Close_bnt);
  seconds(0.5f);
  home->SwitchPanel(Home::PanelType::Weapon);
  seconds(0.3f);
  // The tap moves the selection to 1001, which the profile does not own, so the weapon tab offers
  // a trial. Switching back to the home tab has to return gunid to the main weapon, or the button
  // there would offer the trial too.
  tap(*home->R);
  ASSERT_EQ(gm().gunid, 1001);
  ASSERT_TRUE(shown(home->previewTry)) << "the weapon tab offers the trial";
  home->SwitchPanel(Home::PanelType::Home);
  seconds(0.3f);
  EXPECT_EQ(gm().gunid, profile().mainWeapon);
  EXPECT_TRUE(shown(home->_Start_btn_text)) << "PLAY";
  EXPECT_FALSE(shown(home->_TryWeapon_Bnt)) << "not TRY (AD)";
}

}  // namespace ws::test
