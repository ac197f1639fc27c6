/*
 * Drives the ad manager through whole ad lifecycles on the local ads service, in simulated time.
 * The fixture swaps in an attribution service that records event names and creates the manager
 * last; tests then advance frames and read the clock, the broadcast rewards, the captured log and
 * the recorded events. Waits follow the service's schedule: ready at 0.5 s, a rewarded ad loaded
 * at 1.5 s, an interstitial at about 2.5 s, an ad over about 5 s after it is shown. They sit just
 * before or after those moments, so a change of timing there breaks them.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "app/GameSetup.h"
#include "platform/setup/PlatformSetup.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdsComponents.h"
#include "platform/services/AdsLocalSdk.h"
#include "platform/services/AdsPage.h"
#include "platform/services/AdsSystem.h"
#include "platform/services/PlatformServices.h"
#include "services/AdMgr.h"
#include "services/AdMgrComponents.h"
#include "services/AttributionTracker.h"

namespace ws {
namespace {

using ::testing::ElementsAre;
constexpr float kDt = 1.0f / 60.0f;

// Keeps the names of the analytics events sent, nothing else.
class RecordingAttribution : public AttributionSdk {
 public:
  std::vector<std::string>* sent = nullptr;
  void setIsDebug(bool) override {}
  void initSDK(const std::string&, const std::string&, AttributionReceiver*) override {}
  void startSDK() override {}
  // The suffix lets an exact name in an expectation also prove that the event had no parameters.
  // `sent` is used unchecked, so it must be set before the tracker sends anything.
  void sendEvent(const std::string& name, const EventParams& params) override {
    sent->push_back(params.empty() ? name : name + " with parameters");
  }
  void log(const std::string&, const std::string&) override {}
  EventParams callbackStringToDictionary(const std::string&) override { return {}; }
};

// The ad manager on the local ads service, analytics recorded.
struct AdManager : ::testing::Test {
  Engine engine;
  std::vector<std::string> analytics;
  AdsLocalSdk* sdk = nullptr;
  AdMgr* ads = nullptr;

  // The recorder has to be in place before the tracker exists, or it would miss the tracker's
  // first events. One frame then lets the new components start; clearing the events and capturing
  // the log only afterwards keeps start-up output out of the tests' counts. The find() checks
  // avoid registering the component types twice.
  AdManager() {
    GameSetup::declareSettings(engine);
    PlatformSetup::startSystems(engine);
    GameSetup::registerAllComponents(engine);
    if (!engine.registry().find("AdsPage")) registerAdsComponents(engine.registry());
    if (!engine.registry().find("AdMgr")) registerAdMgrComponents(engine.registry());
    auto recording = std::make_unique<RecordingAttribution>();
    recording->sent = &analytics;
    engine.system<PlatformServices>().setAttribution(std::move(recording));
    engine.createObject("Analytics")->addComponent<AttributionTracker>();
    sdk = &static_cast<AdsLocalSdk&>(engine.system<AdsSystem>().sdk());
    ads = engine.createObject("AdMgr")->addComponent<AdMgr>();
    frame();
    analytics.clear();
    Log::startCapture();
  }
  ~AdManager() override { Log::stopCapture(); }
  void frame() { engine.step(kDt); }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest frame: 1.6 s gives 96 frames, where plain truncation could
    // lose one to float error.
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) frame();
  }
  // Initialised (0.5 s) and the first rewarded ad loaded (1 s later).
  void ready() {
    seconds(1.6f);
    ASSERT_TRUE(ads->RewardedAd_All && ads->RewardedAd_All->isLoaded());
  }
  // Returns an index for count(), not the count itself. The listener and `counters` share
  // ownership of the number, so a listener still registered after the test does not write to freed
  // memory.
  int broadcasts(EventTypeEnum type) {
    auto count = std::make_shared<int>(0);
    EventCenter::AddListener(type, CallBack([count] { ++*count; }));
    counters.push_back(count);
    return static_cast<int>(counters.size()) - 1;
  }
  int count(int counter) const { return *counters[counter]; }
  static int logLines(const std::string& text) {
    int n = 0;
    for (const auto& line : Log::captured()) n += line.find(text) != std::string::npos;
    return n;
  }
  std::vector<std::shared_ptr<int>> counters;
};

TEST_F(AdManager, BeforeTheServiceIsReadyARewardRequestOnlyLogs) {
  ASSERT_EQ(AdMgr::_instance, ads);
  EXPECT_EQ(ads->gameObject().scene(), &engine.persistentScene());
  int shop = broadcasts(EventTypeEnum::ShopFree);
  ads->ShowRewardedVideo(EventTypeEnum::ShopFree);
  EXPECT_EQ(logLines("no rewarded ad is loaded"), 1);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_TRUE(analytics.empty());
  EXPECT_FALSE(sdk->showing());
  // 7 s covers a load done at 1.5 s plus a 5 s ad, so a request held back and shown later would
  // have paid by now.
  seconds(7);
  EXPECT_EQ(count(shop), 0);
}

TEST_F(AdManager, RewardedAdNamesItsRewardInAnalytics) {
  struct Case {
    EventTypeEnum type;
    const char* first;
  };
  for (Case c : {Case{EventTypeEnum::ShopFree, "RewaredADSShopFree"}, Case{EventTypeEnum::hint, "RewaredADShint"},
                 Case{EventTypeEnum::GameOver, "RewaredADSGameOver"}}) {
    // Needed on each pass: the ad shown in the pass before is used up and its replacement takes
    // about a second to load.
    ready();
    analytics.clear();
    ads->ShowRewardedVideo(c.type);
    EXPECT_THAT(analytics, ElementsAre(c.first, "AdShow_Re", "Ads")) << EventTypeName(c.type);
    // Plays the ad to its end, since a request made while another ad covers the screen is refused.
    seconds(5.2f);
  }
}

TEST_F(AdManager, WatchedAdStopsTheClockThenBroadcastsItsRewardOnceAtTheEndOfThatFrame) {
  ready();
  int shop = broadcasts(EventTypeEnum::ShopFree);
  int64_t earnedFrame = -1;
  int64_t broadcastFrame = -1;
  // Starts at -1 so that the 0 expected below also proves that the earning handler ran. With one
  // broadcast counted as well, the two frame numbers cannot match merely because both are still
  // -1.
  int countAtEarning = -1;
  ads->RewardedAd_All->onUserEarnedReward += [&] {
    earnedFrame = engine.time().frameCount();
    countAtEarning = count(shop);
  };
  EventCenter::AddListener(EventTypeEnum::ShopFree, CallBack([&] { broadcastFrame = engine.time().frameCount(); }));

  ads->ShowRewardedVideo(EventTypeEnum::ShopFree);
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
  EXPECT_EQ(ads->type, EventTypeEnum::ShopFree);
  seconds(4.9f);
  EXPECT_EQ(engine.time().timeScale(), 0.0f) << "the clock stands still while the ad plays";
  seconds(0.3f);
  EXPECT_EQ(count(shop), 1);
  EXPECT_EQ(countAtEarning, 0) << "not broadcast from inside the service's callback";
  EXPECT_EQ(broadcastFrame, earnedFrame);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  seconds(12);
  EXPECT_EQ(count(shop), 1) << "one reward per watched ad";
}

TEST_F(AdManager, ARewardedAdRefusedWhileAnotherCoversTheScreenChangesNothing) {
  seconds(2.6f);  // a rewarded ad and an interstitial have loaded
  ASSERT_TRUE(ads->RewardedAd_All && ads->RewardedAd_All->isLoaded());
  // Differs from the type requested below, so a refused request that overwrote it would show.
  ads->type = EventTypeEnum::hint;  // the reward of an earlier request
  ads->ShowInterstitial();
  ASSERT_TRUE(sdk->showing());
  analytics.clear();
  int lure = broadcasts(EventTypeEnum::SeductionTips);
  ads->ShowRewardedVideo(EventTypeEnum::SeductionTips);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_TRUE(analytics.empty());
  EXPECT_EQ(ads->type, EventTypeEnum::hint);
  EXPECT_TRUE(ads->RewardedAd_All->isLoaded()) << "the ad stays for the next request";
  seconds(5.2f);
  EXPECT_FALSE(sdk->showing());
  EXPECT_EQ(count(lure), 0);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(AdManager, ARewardOutsideTheNineRestoresTheClockButIsNotBroadcast) {
  ready();
  int over = broadcasts(EventTypeEnum::GameOver);
  ads->ShowRewardedVideo(EventTypeEnum::GameOver);
  // The ad is watched to its end, so the reward is earned and the missing broadcast comes from its
  // type, not from an early close.
  seconds(5.2f);
  EXPECT_EQ(count(over), 0);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(AdManager, EveryCloseLoadsANewRewardedAdAtOnce) {
  for (bool watched : {true, false}) {
    ready();
    // A new counter each pass starts from zero, so the reward of the watched pass is not counted
    // in the closed one.
    int bullets = broadcasts(EventTypeEnum::AddBullet);
    ads->ShowRewardedVideo(EventTypeEnum::AddBullet);
    auto shown = ads->RewardedAd_All;
    // Read once the ad is showing, so the one extra load expected below belongs to the close.
    int loads = sdk->loadsStarted();
    if (watched) {
      seconds(5.2f);
    } else {
      seconds(1);
      sdk->page()->close();
      frame();
    }
    EXPECT_NE(ads->RewardedAd_All, shown) << "watched " << watched;
    EXPECT_EQ(sdk->loadsStarted(), loads + 1);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_EQ(count(bullets), watched ? 1 : 0);
    seconds(1.1f);
    EXPECT_TRUE(ads->RewardedAd_All->isLoaded());
  }
}

TEST_F(AdManager, AFailedRewardedLoadIsRetriedEveryTenSecondsOfGameTime) {
  // Fails the first rewarded load (done at 1.5 s), the interstitial's (3.5 s) and the first retry's (12.5 s).
  sdk->failNextLoads(3);
  seconds(1.6f);
  auto failed = ads->RewardedAd_All;
  ASSERT_FALSE(failed->isLoaded());
  // 1.6 + 9.8 = 11.4 s, just short of the retry due 10 s after the failure at 1.5 s; the next 0.3
  // s crosses 11.5 s.
  seconds(9.8f);
  EXPECT_EQ(ads->RewardedAd_All, failed);
  seconds(0.3f);
  EXPECT_NE(ads->RewardedAd_All, failed) << "a new ad after 10 s";
  // Now 22.7 s: the second try failed at 12.5 s, and the third, begun 10 s later, needs another
  // second to load.
  seconds(11);
  EXPECT_FALSE(ads->RewardedAd_All->isLoaded()) << "the second try failed too";
  seconds(10);
  EXPECT_TRUE(ads->RewardedAd_All->isLoaded()) << "the third try found an ad";
}

TEST_F(AdManager, InterstitialsDoNothingUntilTheirFirstLoadHasStarted) {
  // Asked twice, before the service is initialised and again after it but before an interstitial
  // exists; both calls must leave no trace.
  ads->ShowInterstitial();
  seconds(0.9f);  // initialised at 0.5 s, the interstitial is made 1 s later
  ads->ShowInterstitial();
  EXPECT_EQ(ads->interstitial, nullptr);
  EXPECT_TRUE(analytics.empty());
  EXPECT_FALSE(sdk->showing());
}

TEST_F(AdManager, ShownInterstitialReportsAndIsReplacedASecondAfterItCloses) {
  seconds(2.6f);
  ASSERT_TRUE(ads->interstitial && ads->interstitial->isLoaded());
  ads->ShowInterstitial();
  EXPECT_THAT(analytics, ElementsAre("AdShow_Ins", "Ads"));
  EXPECT_TRUE(sdk->showing());
  EXPECT_EQ(engine.time().timeScale(), 1.0f) << "only rewarded ads stop the clock";
  auto shown = ads->interstitial;
  // The ad has closed but its replacement is not made yet; the following 1.1 s crosses that
  // one-second delay.
  seconds(5.2f);
  EXPECT_EQ(logLines("HandleAdOpened event received"), 1);
  EXPECT_EQ(logLines("HandleAdClosed event received"), 1);
  EXPECT_EQ(ads->interstitial, shown);
  seconds(1.1f);
  EXPECT_NE(ads->interstitial, shown);
}

TEST_F(AdManager, AFailedInterstitialIsNotRetriedYetStillReported) {
  seconds(1.55f);  // the rewarded ad has loaded; the interstitial's load comes next
  sdk->failNextLoads(1, "Internal error");
  seconds(1.1f);
  EXPECT_EQ(logLines("HandleFailedToReceiveAd event received with message: Internal error"), 1);
  auto failed = ads->interstitial;
  // Twice the 10 s after which a failed rewarded ad is retried, so a similar retry here would have
  // replaced the ad.
  seconds(20);
  EXPECT_EQ(ads->interstitial, failed);
  ads->ShowInterstitial();
  EXPECT_FALSE(sdk->showing());
  // The events are sent even though no ad appears, so they count requests on an existing
  // interstitial rather than ads seen.
  EXPECT_THAT(analytics, ElementsAre("AdShow_Ins", "Ads"));
}

TEST_F(AdManager, GoingAwayClearsTheInstanceAndSilencesItsHandlers) {
  ready();
  ads->ShowRewardedVideo(EventTypeEnum::ShopFree);
  int shop = broadcasts(EventTypeEnum::ShopFree);
  // Destroyed while its ad is still playing. The 5.2 s below run past the moment the reward would
  // be earned, when no handler of the manager may answer any more.
  engine.destroy(&ads->gameObject());
  frame();
  EXPECT_EQ(AdMgr::_instance, nullptr);
  seconds(5.2f);
  EXPECT_EQ(count(shop), 0);
}

}  // namespace
}  // namespace ws
