/*
 * Tests the rating panel by tapping its buttons and then reading the profile, the pages opened and
 * the store calls recorded. By default the desktop bridge stands behind the store; tests that need
 * a store app or delayed answers replace it with a recording store. Several tests start the engine
 * again on the same data folder, either to see what was saved or to give each case a new panel.
 * After such a start the settings, the store and the panel have to be set up again, while the
 * fixture's list of opened pages carries on.
 */
#include <gtest/gtest.h>

#include "RatingFixture.h"
#include "core/IOhelper.h"
#include "platform/core/Files.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/StoreSettings.h"

namespace ws::test {
namespace {

using RatingPanel = RatingFixture;

// Builds the panel by hand because showPanel() runs 30 frames, by which time the opening is over.
TEST_F(RatingPanel, OpensFromNothingToFullSize) {
  GameObject* canvas = engine->createObject("HomeCanvas");
  RectTransform::of(*canvas);
  canvas->addComponent<Canvas>();
  GameObject* go = engine->instantiate(*engine->resources().loadTemplate("Ui/RatingPanel"), &canvas->transform());
  frames(1);
  EXPECT_LT(go->transform().localScale().x, 0.2f);
  // 16 frames in all are about 0.27 s, past the 0.2 s opening tween.
  frames(15);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f);
  EXPECT_TRUE(go->activeSelf());
}

TEST_F(RatingPanel, IncludedHiddenInAHomeLayoutItWorksOnceShown) {
  Json layout = Json::parse(R"({"name": "Home", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
    "children": [{"template": "Ui/RatingPanel", "name": "Review", "active": false}]})");
  GameObject* home = engine->place(SceneLoader(*engine).buildTemplate(layout, "home layout"), nullptr);
  frames(2);
  Transform* slot = home->transform().find("Review");
  ASSERT_NE(slot, nullptr);
  GameObject* review = &slot->gameObject();
  EXPECT_FALSE(review->activeSelf());
  review->setActive(true);
  // tap() looks up its paths from `panel`, which showPanel() would otherwise have set.
  panel = review->getComponent<GoogleInAppReview>();
  frames(30);
  tap("Frame/Rate");
  EXPECT_EQ(profile().gold, 1000);
  EXPECT_FALSE(review->activeSelf());
}

TEST_F(RatingPanel, RatingOnADesktopOpensTheWebPageAndPaysExactly1000Once) {
  profile().Level = 5;
  profile().gold = 250;
  showPanel();
  tap("Frame/Rate");

  EXPECT_EQ(openedPages, std::vector<std::string>{StoreSettings::kDefaultWebPage});
  EXPECT_EQ(profile().gold, 1250);
  EXPECT_TRUE(profile().GoogleInAppReview);
  EXPECT_FALSE(panel->gameObject().activeSelf());

  // Shown again by mistake, the panel still opens the page but pays nothing more.
  panel->gameObject().setActive(true);
  frames(2);
  tap("Frame/Rate");
  EXPECT_EQ(openedPages.size(), 2u);
  EXPECT_EQ(profile().gold, 1250);
}

TEST_F(RatingPanel, RatedStaysRatedInLaterRuns) {
  profile().Level = 5;
  showPanel();
  tap("Frame/Rate");
  // Copied out before the quit, since profile() refers to the current run's data and the next run
  // loads its own.
  int32_t gold = profile().gold;
  engine->applicationQuit();  // the profile is written when the game quits

  startEngine();
  EXPECT_TRUE(profile().GoogleInAppReview);
  EXPECT_EQ(profile().gold, gold);
}

TEST_F(RatingPanel, RatePathDependsOnTheStoreApp) {
  struct Case {
    const char* what;
    std::vector<std::string> installed;
    bool editor;
    size_t intents, pages;
    bool rewarded;
  };
  const Case cases[] = {
      {"no store app: web page", {"org.example.notes"}, false, 0, 1, true},
      {"store app: its page for the game", {"org.example.notes", "com.android.vending"}, false, 1, 0, true},
      {"inside the editor: nothing leaves", {"com.android.vending"}, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startEngine();
    // Must follow startEngine(), which installs the desktop bridge again. The reference stays
    // valid only while this engine keeps the store.
    RecordingStore& store = useRecordingStore();
    store.installed = c.installed;
    store.editor = c.editor;
    // Each case is a player who has not rated yet (the last case's reward was saved at once).
    profile().gold = 0;
    profile().GoogleInAppReview = false;
    showPanel();
    tap("Frame/Rate");
    // Sizes are asserted, not just expected, because the checks below index the first entry.
    ASSERT_EQ(store.intents.size(), c.intents);
    ASSERT_EQ(store.pages.size(), c.pages);
    EXPECT_EQ(profile().gold, c.rewarded ? 1000 : 0);
    EXPECT_EQ(profile().GoogleInAppReview, c.rewarded);
    if (c.intents) {
      EXPECT_EQ(store.intents[0].action(), StoreIntent::ACTION_VIEW);
      EXPECT_EQ(store.intents[0].data(), "market://details?id=com.lorvik.com");
      EXPECT_EQ(store.intents[0].package(), "com.android.vending");
    }
    if (c.pages) {
      EXPECT_EQ(store.pages[0], StoreSettings::kDefaultWebPage);
    }
  }
}

TEST_F(RatingPanel, WebPageAddressIsASettingAndOnlyWebAddressesOpen) {
  engine->settings().set(StoreSettings::kWebPage, "https://example.org/wildscope");
  showPanel();
  tap("Frame/Rate");
  EXPECT_EQ(openedPages, std::vector<std::string>{"https://example.org/wildscope"});

  // A new engine, but the list of opened pages belongs to the fixture, so one page in total below
  // means that this run opened none.
  startEngine();
  engine->settings().set(StoreSettings::kWebPage, "file:///usr/bin/xterm");
  showPanel();
  tap("Frame/Rate");
  EXPECT_EQ(openedPages.size(), 1u) << "a local file is never handed to the desktop";
  EXPECT_EQ(logLines("file:///usr/bin/xterm\" is not an http or https address"), 1);
}

TEST_F(RatingPanel, InAppReviewOnADesktopReportsNoStoreAndChangesNothing) {
  profile().Level = 6;
  showPanel();
  // A copy, because profile() returns a reference and would otherwise be compared with itself.
  PlayerInfo before = profile();
  tap("Frame/Review");
  frames(3);
  EXPECT_EQ(logLines("[info] requestFlowOperation:PlayStoreNotFound"), 1);
  EXPECT_EQ(logLines("open review over !"), 0);
  EXPECT_EQ(profile(), before);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_TRUE(openedPages.empty());

  // The next run may show the prompt again.
  engine->applicationQuit();
  startEngine();
  EXPECT_FALSE(profile().GoogleInAppReview);
}

// The recording store answers nothing until finish() is called, so each case can hold the flow at
// the request and again at the launch. A failed request ends it without a launch, while a failed
// launch logs its error and still reaches the closing message.
TEST_F(RatingPanel, InAppReviewWaitsForTheStoreAtEachStep) {
  struct Case {
    const char* what;
    StoreReviewError request, launch;
    std::vector<std::string> logged;
  };
  const Case cases[] = {
      {"sheet shown", StoreReviewError::NoError, StoreReviewError::NoError, {"[info] open review over !"}},
      {"launch failed",
       StoreReviewError::NoError,
       StoreReviewError::ErrorLaunchingFlow,
       {"[error] launchFlowOperation.Error   ErrorLaunchingFlow", "[info] open review over !"}},
      {"request failed", StoreReviewError::ErrorRequestingFlow, StoreReviewError::NoError,
       {"[info] requestFlowOperation:ErrorRequestingFlow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startEngine();
    RecordingStore& store = useRecordingStore();
    showPanel();
    PlayerInfo before = profile();
    tap("Frame/Review");
    ASSERT_EQ(store.requests.size(), 1u);
    // Frames pass with the request unanswered, to show that time alone does not move the flow on.
    frames(5);
    EXPECT_TRUE(store.launches.empty()) << "launched before the request was answered";
    store.requests[0]->result.token = "sheet";
    store.requests[0]->finish(c.request);
    frames(2);
    if (c.request == StoreReviewError::NoError) {
      ASSERT_EQ(store.launches.size(), 1u);
      frames(5);
      EXPECT_EQ(logLines("open review over !"), 0) << "finished before the sheet closed";
      store.launches[0]->finish(c.launch);
      frames(2);
    } else {
      EXPECT_TRUE(store.launches.empty());
    }
    std::vector<std::string> logged;
    for (const std::string& line : Log::captured())
      if (line.find("FlowOperation") != std::string::npos || line.find("open review over") != std::string::npos)
        logged.push_back(line.substr(0, line.find_last_not_of('\n') + 1));
    EXPECT_EQ(logged, c.logged);
    EXPECT_EQ(profile(), before);
    EXPECT_TRUE(store.intents.empty() && store.pages.empty());
    // Restarting the capture discards this case's lines; otherwise the next case would find the
    // closing message before its sheet has closed.
    Log::stopCapture();
    Log::startCapture();
  }
}

TEST_F(RatingPanel, CloseShrinksThePanelAwayAndSavesNothing) {
  profile().Level = 5;
  showPanel();
  // Writes the profile first so that there is a saved text to compare with. An unreadable file
  // reads as empty both times and would pass as unchanged.
  SaveManager::Get()->SetPlayerInfo();
  std::string saved = Files::readText(IOhelper::DataFile(SaveManager::Get()->savePath())).value_or("");
  PlayerInfo before = profile();

  tap("Frame/Close");
  // With the two frames of the tap this is 12 frames, or 0.2 s, and the shrinking is not over; 30
  // more take it to 0.7 s.
  frames(10);
  EXPECT_TRUE(panel->gameObject().activeSelf()) << "still shrinking";
  EXPECT_LT(panel->transform().localScale().x, 1.0f);
  frames(30);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(profile(), before);
  EXPECT_EQ(Files::readText(IOhelper::DataFile(SaveManager::Get()->savePath())).value_or(""), saved);
  EXPECT_TRUE(openedPages.empty());
}

TEST_F(RatingPanel, OpenReviewShowsTheGamePageInAnyAppWithoutReward) {
  RecordingStore& store = useRecordingStore();
  showPanel();
  // Called directly rather than through a button. Unlike the Rate path, the intent names no
  // package, so it is not tied to the store app, and neither the reward flag nor the panel
  // changes.
  panel->OpenReview();
  ASSERT_EQ(store.intents.size(), 1u);
  EXPECT_EQ(store.intents[0].action(), StoreIntent::ACTION_VIEW);
  EXPECT_EQ(store.intents[0].data(), "market://details?id=com.lorvik.com");
  EXPECT_EQ(store.intents[0].package(), "");
  EXPECT_FALSE(profile().GoogleInAppReview);
  EXPECT_TRUE(panel->gameObject().activeSelf());
}

}  // namespace
}  // namespace ws::test
