/*
 * Loads and shows rewarded and interstitial advertisements and hands earned rewards to the game.
 * awake() initialises the SDK, whose callback creates the rewarded ad and starts the routine that
 * makes the interstitial; closing either leads to a replacement. ShowRewardedVideo() keeps the
 * wanted reward in `type`, which is broadcast at the end of the frame once the SDK reports it
 * earned. A successful show sets the time scale to 0, and both the reward and the close set it
 * back to 1.
 */
#include "services/AdMgr.h"

#include "core/EventCenter.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdsSettings.h"
#include "platform/services/AdsSystem.h"
#include "services/AttributionEventNames.h"
#include "services/AttributionTracker.h"

namespace ws {

EngineSlot<AdMgr> AdMgr::_instance;

namespace {

// The SDK keeps our handlers; they reach the manager only while it lives.
template <class Fn>
auto whileAlive(AdMgr* mgr, Fn fn) {
  return [ref = Ref<AdMgr>(mgr), fn](auto&&... args) {
    if (AdMgr* m = ref.get()) fn(*m, args...);
  };
}

}  // namespace

void AdMgr::awake() {
  _instance = this;
  Settings& settings = engine().settings();
  AdsSettings::declare(settings);
  // Both unit ids must be in place before initialize(), because its callback leads to Info(),
  // which creates ads from them.
  Re_all = settings.getString(AdsSettings::kRewardedUnitId);
  adUnitId = settings.getString(AdsSettings::kInterstitialUnitId);
  Sdk().initialize(whileAlive(this, [](AdMgr& m) { m.OnInitialized(); }));
  engine().dontDestroyOnLoad(&gameObject());
}

void AdMgr::onDestroy() {
  // Cleared only by the current holder, so destroying an older manager does not unset a newer one.
  if (_instance == this) _instance = nullptr;
}

AdsSdk& AdMgr::Sdk() { return engine().system<AdsSystem>().sdk(); }

// Lists the types that ShowRewardedVideoEvent() may broadcast. With a type not named here the ad
// still plays and the clock restarts, but nothing is broadcast, so a new reward has to be added.
bool AdMgr::IsRewardType(EventTypeEnum t) {
  switch (t) {
    case EventTypeEnum::OnlineAwared:
    case EventTypeEnum::AddBullet:
    case EventTypeEnum::DoubleGame:
    case EventTypeEnum::hint:
    case EventTypeEnum::SeductionTips:
    case EventTypeEnum::ShopFree:
    case EventTypeEnum::Addattribute_Damage:
    case EventTypeEnum::Addattribute_Gold:
    case EventTypeEnum::TryWeapon:
      return true;
    default:
      return false;
  }
}

void AdMgr::OnInitialized() {
  // Told at error level where the game began; it is news, not a fault.
  logInfo("ads service initialised");
  Info();
}

void AdMgr::Info() {
  RewardedAd_All = CreateAndLoadRewardedAd(Re_all, 0);
  startRoutine(Load());
}

// Replaces the interstitial after a second's wait, which also keeps a closed ad in place while its
// own close handler is still running.
Routine AdMgr::Load() {
  co_await Wait::seconds(1);
  interstitial = Sdk().createInterstitialAd(adUnitId);
  // The handlers are attached before loadAd(), so a result that comes at once is not missed.
  interstitial->onAdLoaded += whileAlive(this, [](AdMgr& m) { m.HandleOnAdLoaded(); });
  interstitial->onAdFailedToLoad +=
      whileAlive(this, [](AdMgr& m, const std::string& message) { m.HandleOnAdFailedToLoad(message); });
  interstitial->onAdOpening += whileAlive(this, [](AdMgr& m) { m.HandleOnAdOpened(); });
  interstitial->onAdClosed += whileAlive(this, [](AdMgr& m) { m.HandleOnAdClosed(); });
  interstitial->onAdLeavingApplication += whileAlive(this, [](AdMgr& m) { m.HandleOnAdLeavingApplication(); });
  interstitial->loadAd(AdsRequest{});
}

void AdMgr::HandleOnAdLoaded() { logInfo("HandleAdLoaded event received"); }

void AdMgr::HandleOnAdFailedToLoad(const std::string& message) {
  logInfo("HandleFailedToReceiveAd event received with message: {}", message);
}

void AdMgr::HandleOnAdOpened() { logInfo("HandleAdOpened event received"); }

void AdMgr::HandleOnAdClosed() {
  startRoutine(Load());
  logInfo("HandleAdClosed event received");
}

void AdMgr::HandleOnAdLeavingApplication() { logInfo("HandleAdLeavingApplication event received"); }

// The index travels with the failure and close handlers and tells them which slot to fill again;
// only slot 0 holds an ad.
std::shared_ptr<AdsRewardedAd> AdMgr::CreateAndLoadRewardedAd(const std::string& unitId, int index) {
  std::shared_ptr<AdsRewardedAd> ad = Sdk().createRewardedAd(unitId);
  ad->onAdLoaded += whileAlive(this, [](AdMgr& m) { m.HandleRewardedAdLoaded(); });
  ad->onUserEarnedReward += whileAlive(this, [](AdMgr& m) { m.HandleUserEarnedReward(); });
  ad->onAdClosed += whileAlive(this, [](AdMgr& m) { m.HandleRewardedAdClosed(); });
  ad->onAdFailedToLoad +=
      whileAlive(this, [index](AdMgr& m, const std::string&) { m.HandleRewardedAdFailedToLoad(index); });
  ad->onAdClosed += whileAlive(this, [index](AdMgr& m) { m.HandleRewardedAdClosedForSlot(index); });
  ad->loadAd(AdsRequest{});
  return ad;
}

void AdMgr::HandleRewardedAdLoaded() { logInfo("rewarded ad loaded"); }

void AdMgr::HandleUserEarnedReward() { startRoutine(start_()); }

void AdMgr::HandleRewardedAdClosed() {}

void AdMgr::HandleRewardedAdFailedToLoad(int index) { startRoutine(LoadRewarde(index)); }

void AdMgr::HandleRewardedAdClosedForSlot(int index) {
  if (index == 0) {
    RewardedAd_All.reset();
    RewardedAd_All = CreateAndLoadRewardedAd(Re_all, 0);
  }
  logInfo("rewarded ad of slot {} closed", index);
  // An ad closed without a reward does not pass through ShowRewardedVideoEvent(), so the clock has
  // to be restarted here too.
  engine().time().setTimeScale(1);
}

// A failed retry comes back here through the new ad's handler, so attempts go on, ten seconds
// apart, until one loads. Indexes outside 0 to 2 end at once; 1 and 2 wait and create nothing.
Routine AdMgr::LoadRewarde(int index) {
  if (index < 0 || index > 2) co_return;
  co_await Wait::seconds(10);
  if (index == 0) RewardedAd_All = CreateAndLoadRewardedAd(Re_all, 0);
}

void AdMgr::ShowRewardedVideo(EventTypeEnum rewardType) {
  if (!RewardedAd_All || !RewardedAd_All->isLoaded()) {
    logInfo("no rewarded ad is loaded");
    return;
  }
  // A refused show (another advertisement is up) changes nothing: the clock runs on, nothing is
  // reported and the reward of an advertisement still to come is kept.
  const EventTypeEnum pending = type;
  // Set before show(), so a reward reported during the call finds it. If hint is refused while
  // AddBullet is pending, AddBullet is put back.
  type = rewardType;
  if (!RewardedAd_All->show()) {
    type = pending;
    return;
  }
  engine().time().setTimeScale(0);
  SendAnalytics(AttributionEventNames::Rewared + EventTypeName(type));
  // Ad is sent for rewarded ads only, while ShowInterstitial() sends Ads as well, so that one
  // counts both kinds.
  SendAnalytics(AttributionEventNames::Ad);
  SendAnalytics(AttributionEventNames::Ads);
}

// Waiting for the end of the frame takes the broadcast out of the SDK's callback; `type` is read
// only after the wait.
Routine AdMgr::start_() {
  co_await Wait::endOfFrame();
  ShowRewardedVideoEvent();
}

void AdMgr::ShowRewardedVideoEvent() {
  engine().time().setTimeScale(1);
  if (IsRewardType(type)) EventCenter::Broadcast(type);
}

void AdMgr::ShowInterstitial() {
  // Until Load() has passed its first wait there is no interstitial, and nothing is shown or
  // reported.
  if (!interstitial) return;
  interstitial->show();
  SendAnalytics(AttributionEventNames::AdIns);
  SendAnalytics(AttributionEventNames::Ads);
}

void AdMgr::SendAnalytics(const std::string& id) {
  // Without a tracker the event is dropped, so ads work the same when there is none.
  if (AttributionTracker::_instance) AttributionTracker::_instance->SenEvent(id, {});
}

}  // namespace ws
