/*
 * Plays ads through the local ads service inside a running engine and compares the logged events
 * with the expected list. An ad goes from initialising the service through creating, loading and
 * showing to a close, and a rewarded ad watched to the end gives its reward first. Time passes
 * only as the fixture steps the engine. The handlers write to one shared log, which some helpers
 * clear after their preparations, so that a test sees the events of its own part.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/services/AdsComponents.h"
#include "platform/services/AdsLocalSdk.h"
#include "platform/services/AdsPage.h"
#include "platform/services/AdsSettings.h"
#include "platform/services/AdsSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "EngineWith.h"
#include "platform/render/RenderSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/runtime/Clock.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/StoreSystem.h"

namespace ws {
namespace {

using ::testing::ElementsAre;
constexpr float kDt = 1.0f / 60.0f;

// An engine with the local ads service, its page template from the game's content, and a
// record of every ad event in order.
struct LocalAds : ::testing::Test {
  EngineWith<RenderSystem, InputSystem, UiSystem, UiEventSystem, TweenSystem, Clock, PlatformServices, AdsSystem, StoreSystem> engine;
  AdsLocalSdk* sdk = nullptr;
  std::vector<std::string> events;

  LocalAds() {
    registerUiComponents(engine.registry());
    registerAdsComponents(engine.registry());
    engine.system<UiSystem>();
    // The cast is unchecked and holds only while AdsSystem runs on the local service in this
    // setup.
    sdk = &static_cast<AdsLocalSdk&>(engine.system<AdsSystem>().sdk());
  }
  void seconds(float s) {
    // Adding a half rounds to the nearest frame count, so 0.6 s is 36 steps even if the division
    // comes out just below 36.
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) engine.step(kDt);
  }
  void initialised() {
    sdk->initialize([this] { events.push_back("initialised"); });
    seconds(0.6f);
    events.clear();
  }
  // Subscribes before a load can begin, so no event is missed. The caller has to keep the pointer:
  // a dropped ad reports nothing.
  std::shared_ptr<AdsRewardedAd> rewarded() {
    auto ad = sdk->createRewardedAd("unit-r");
    ad->onAdLoaded += [this] { events.push_back("loaded"); };
    ad->onAdFailedToLoad += [this](const std::string& why) { events.push_back("failed: " + why); };
    ad->onUserEarnedReward += [this] { events.push_back("reward"); };
    ad->onAdClosed += [this] { events.push_back("closed"); };
    return ad;
  }
  std::shared_ptr<AdsInterstitialAd> interstitial() {
    auto ad = sdk->createInterstitialAd("unit-i");
    ad->onAdLoaded += [this] { events.push_back("loaded"); };
    ad->onAdFailedToLoad += [this](const std::string& why) { events.push_back("failed: " + why); };
    ad->onAdOpening += [this] { events.push_back("opening"); };
    ad->onAdClosed += [this] { events.push_back("closed"); };
    return ad;
  }
  std::shared_ptr<AdsRewardedAd> loadedRewarded() {
    auto ad = rewarded();
    // Needs an initialised service, or the load fails and the failure is cleared with the log.
    // Loading takes between 0.9 and 1.1 s, and the clear also removes events of ads made earlier.
    ad->loadAd({});
    seconds(1.1f);
    events.clear();
    return ad;
  }
  // A tap on the middle of `go`, through the interface's event system.
  void tap(GameObject& go) {
    const UiFrame& frame = engine.system<UiSystem>().layout();
    (void)frame;
    Vec3 corners[4];
    RectTransform::of(go).worldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
    Vec2 centre = Vec2(corners[0] + corners[2]) * 0.5f;
    auto& ui = engine.system<UiEventSystem>();
    UiPointer p;
    p.position = centre;
    p.down = true;
    p.hovers = false;
    // Press and release get a frame each, so the event system meets them one after the other.
    ui.feedPointer(p);
    engine.step(kDt);
    p.down = false;
    ui.feedPointer(p);
    engine.step(kDt);
  }
};

TEST_F(LocalAds, InitialisesAfterItsDelayOnRealTime) {
  // With the scale at zero game time stands still, so the delay can only run out on real time.
  engine.time().setTimeScale(0);
  sdk->initialize([this] { events.push_back("initialised"); });
  seconds(0.4f);
  EXPECT_FALSE(sdk->initialized());
  EXPECT_TRUE(events.empty());
  seconds(0.2f);
  EXPECT_TRUE(sdk->initialized());
  EXPECT_THAT(events, ElementsAre("initialised"));
}

TEST_F(LocalAds, LoadsTakeTheirDelayAndFailBeforeInitialisation) {
  auto early = rewarded();
  early->loadAd({});
  seconds(1.1f);
  EXPECT_THAT(events, ElementsAre("failed: the ads service is not initialised"));
  EXPECT_FALSE(early->isLoaded());

  initialised();
  auto ad = rewarded();
  ad->loadAd({});
  seconds(0.9f);
  EXPECT_FALSE(ad->isLoaded());
  seconds(0.2f);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_THAT(events, ElementsAre("loaded"));
}

TEST_F(LocalAds, FillRateAndScriptedFailures) {
  initialised();
  sdk->failNextLoads(1, "Network error");
  auto ad = rewarded();
  ad->loadAd({});
  seconds(1.1f);
  // The scripted failure covers one load, and the same ad object can be loaded again after it.
  ad->loadAd({});
  seconds(1.1f);
  EXPECT_THAT(events, ElementsAre("failed: Network error", "loaded"));

  events.clear();
  // Set after the service was initialised, so the rate must still take effect for ads loaded
  // later.
  engine.settings().set(AdsSettings::kFillRate, 0.0);
  auto none = interstitial();
  none->loadAd({});
  seconds(1.1f);
  EXPECT_THAT(events, ElementsAre("failed: No fill"));
  none->show();
  EXPECT_FALSE(sdk->showing()) << "a failed interstitial shows nothing";
}

TEST_F(LocalAds, WatchedToTheEndTheRewardComesBeforeTheCloseWhileGameTimeStandsStill) {
  initialised();
  auto ad = loadedRewarded();
  engine.time().setTimeScale(0);
  const float gameTime = engine.time().time();
  ad->show();
  ASSERT_NE(sdk->page(), nullptr);
  EXPECT_FALSE(ad->isLoaded()) << "an ad is shown once";
  seconds(1.0f);
  // The page runs for 5 s: after 1 s four are left, after 4.9 s nothing has been reported, and 5.1
  // s is past the end.
  EXPECT_EQ(sdk->page()->countdown->text, "Reward in 4");
  seconds(3.9f);
  EXPECT_TRUE(events.empty());
  seconds(0.2f);
  EXPECT_THAT(events, ElementsAre("reward", "closed"));
  EXPECT_FALSE(sdk->showing());
  EXPECT_EQ(engine.time().time(), gameTime) << "the page ran on real time";
}

TEST_F(LocalAds, ClosingEarlyThroughTheCloseButtonReportsOnlyTheClose) {
  initialised();
  auto ad = loadedRewarded();
  ad->show();
  seconds(2);
  AdsPage* page = sdk->page();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->closeButton.get(), nullptr);
  tap(page->closeButton->gameObject());
  EXPECT_THAT(events, ElementsAre("closed"));
  EXPECT_FALSE(sdk->showing());
  // With the two seconds before the tap this goes past the 5 s mark, where a reward still pending
  // would come.
  seconds(4);
  EXPECT_THAT(events, ElementsAre("closed")) << "no reward after the page has gone";
}

TEST_F(LocalAds, PageCoversTheScreenAndStaysAcrossSceneLoads) {
  initialised();
  auto ad = loadedRewarded();
  ad->show();
  AdsPage* page = sdk->page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->gameObject().scene(), &engine.persistentScene());
  engine.system<UiSystem>().layout();
  GameObject* cover = &page->transform().find("Cover")->gameObject();
  Vec3 c[4];
  RectTransform::of(*cover).worldCorners(c);
  Vec2 screen = engine.system<UiSystem>().screenSize();
  EXPECT_NEAR(c[0].x, 0, 0.5f);
  EXPECT_NEAR(c[0].y, 0, 0.5f);
  EXPECT_NEAR(c[2].x, screen.x, 0.5f);
  EXPECT_NEAR(c[2].y, screen.y, 0.5f);
}

TEST_F(LocalAds, ShowingWithoutALoadedAdOrOverAnotherDoesNothing) {
  initialised();
  auto notLoaded = rewarded();
  notLoaded->show();
  EXPECT_FALSE(sdk->showing());

  auto first = loadedRewarded();
  auto second = loadedRewarded();
  first->show();
  second->show();
  EXPECT_TRUE(second->isLoaded()) << "the second ad waits for its turn";
  // Both ads write to the same log, so a second ad shown over the first would leave a second pair
  // of events.
  seconds(5.2f);
  EXPECT_THAT(events, ElementsAre("reward", "closed"));
}

TEST_F(LocalAds, InterstitialOpensThenCloses) {
  initialised();
  auto ad = interstitial();
  ad->loadAd({});
  seconds(1.1f);
  ad->show();
  EXPECT_TRUE(sdk->showing());
  seconds(5.2f);
  EXPECT_THAT(events, ElementsAre("loaded", "opening", "closed"));
}

TEST_F(LocalAds, ADroppedAdHearsNothingMore) {
  initialised();
  auto ad = rewarded();
  ad->loadAd({});
  // The load is already under way here: it counts as started, but its result reaches no handler.
  ad.reset();
  seconds(1.1f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(sdk->loadsStarted(), 1);
}

TEST_F(LocalAds, WithoutItsPageTemplateTheAdStillRunsItsCourse) {
  engine.settings().set(AdsSettings::kPageTemplate, "Ui/NoSuchPage");
  initialised();
  auto ad = loadedRewarded();
  ad->show();
  EXPECT_TRUE(sdk->showing());
  EXPECT_EQ(sdk->page(), nullptr);
  // The service keeps time without a page, so the wait is the same as for an ad with one.
  seconds(5.2f);
  EXPECT_THAT(events, ElementsAre("reward", "closed"));
}

}  // namespace
}  // namespace ws
