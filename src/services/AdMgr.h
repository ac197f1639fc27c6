#pragma once
// The one way the game shows advertisements. A screen that offers a reward calls
// ShowRewardedVideo with the event type that names it; once the player has watched the ad to
// its reward point the manager broadcasts that type on the event bus, at the end of that frame,
// and the screen listening for it grants the reward. One rewarded ad and one interstitial are
// kept loading in the background and reloaded after each showing; the game clock stands still
// while a rewarded ad plays. Every shown ad is reported to analytics.
// Reached through AdMgr::_instance; kept across scene loads.
#include <memory>
#include <string>

#include "core/EventTypeEnum.h"
#include "platform/scene/Component.h"
#include "platform/services/AdsInterstitialAd.h"
#include "platform/services/AdsRewardedAd.h"
#include "platform/scene/EngineSlot.h"

namespace ws {

class AdsSdk;

class AdMgr : public Component {
 public:
  static EngineSlot<AdMgr> _instance;

  EventTypeEnum type = EventTypeEnum::GameDataReset;  // reward of the rewarded ad being shown
  std::shared_ptr<AdsRewardedAd> RewardedAd_All;    // slot 0; empty until the service is ready
  std::string Re_all;                                // rewarded ad unit (a setting)
  std::shared_ptr<AdsInterstitialAd> interstitial;  // empty until the first interstitial load
  std::string adUnitId;                              // interstitial ad unit (a setting)

  void ShowRewardedVideo(EventTypeEnum type);
  void ShowInterstitial();

  // Whether `type` is one of the rewards a watched ad delivers.
  static bool IsRewardType(EventTypeEnum type);

  void awake() override;
  void onDestroy() override;

 private:
  AdsSdk& Sdk();
  void OnInitialized();
  void Info();
  std::shared_ptr<AdsRewardedAd> CreateAndLoadRewardedAd(const std::string& unitId, int index);
  Routine Load();
  Routine LoadRewarde(int index);
  Routine start_();
  void ShowRewardedVideoEvent();
  void SendAnalytics(const std::string& id);

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();
  void HandleRewardedAdLoaded();
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();
  void HandleRewardedAdFailedToLoad(int index);
  void HandleRewardedAdClosedForSlot(int index);
};

}  // namespace ws
