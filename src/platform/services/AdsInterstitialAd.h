#pragma once
// A full-screen advertisement shown between screens. Events arrive on the main thread.
#include <string>

#include "platform/services/AdsEvent.h"
#include "platform/services/AdsRewardedAd.h"

namespace ws {

class AdsInterstitialAd {
 public:
  explicit AdsInterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
  virtual ~AdsInterstitialAd() = default;
  AdsInterstitialAd(const AdsInterstitialAd&) = delete;
  AdsInterstitialAd& operator=(const AdsInterstitialAd&) = delete;

  AdsEvent<> onAdLoaded;
  AdsEvent<const std::string&> onAdFailedToLoad;  // the service's message
  AdsEvent<> onAdOpening;
  AdsEvent<> onAdClosed;
  AdsEvent<> onAdLeavingApplication;

  virtual void loadAd(const AdsRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Shows the ad if it has loaded; an ad that failed or is still loading shows nothing.
  virtual void show() = 0;

  const std::string& adUnitId() const { return adUnitId_; }

 private:
  std::string adUnitId_;
};

}  // namespace ws
