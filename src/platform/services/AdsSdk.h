#pragma once
// The advertising service as the game uses it: initialise once, then make rewarded and
// interstitial ads for ad units. Whatever the service does on its own threads, its callbacks are
// delivered from update(), on the main thread, once a frame.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/AdsInterstitialAd.h"
#include "platform/services/AdsRewardedAd.h"

namespace ws {

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void initialize(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<AdsRewardedAd> createRewardedAd(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<AdsInterstitialAd> createInterstitialAd(const std::string& adUnitId) = 0;
  // Delivers the callbacks that are due; `realDelta` is the frame's unscaled time.
  virtual void update(float /*realDelta*/) {}
};

}  // namespace ws
