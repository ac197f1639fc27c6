#pragma once
// A rewarded advertisement of one ad unit: loaded in the background, shown once when the player
// asks for it. Watching it to the end reports the reward, then the close; closing it early
// reports only the close. Events arrive on the main thread.
#include <string>

#include "platform/services/AdsEvent.h"

namespace ws {

// What a load asks for; the game always sends an empty request.
struct AdsRequest {};

class AdsRewardedAd {
 public:
  explicit AdsRewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
  virtual ~AdsRewardedAd() = default;
  AdsRewardedAd(const AdsRewardedAd&) = delete;
  AdsRewardedAd& operator=(const AdsRewardedAd&) = delete;

  AdsEvent<> onAdLoaded;
  AdsEvent<const std::string&> onAdFailedToLoad;  // the service's reason
  AdsEvent<> onUserEarnedReward;
  AdsEvent<> onAdClosed;

  virtual void loadAd(const AdsRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Shows the loaded ad; false (and nothing happens) when none is loaded or the service
  // refuses, for example while another advertisement covers the screen.
  virtual bool show() = 0;

  const std::string& adUnitId() const { return adUnitId_; }

 private:
  std::string adUnitId_;
};

}  // namespace ws
