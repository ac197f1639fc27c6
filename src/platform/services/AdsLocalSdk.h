#pragma once
// The advertising service on a desktop, where there is no ads SDK: it behaves like one so that
// every path of the game runs. It initialises after a delay, loads ads after a delay with a fill
// rate (and failures scripted by tests or the bot), and shows an ad as a full-screen page drawn
// by the interface toolkit with a countdown and a close button. Delays and the page run on real
// time. Settings: see AdsSettings.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/AdsSdk.h"

namespace ws {

class AdsPage;
class Engine;

class AdsLocalSdk : public AdsSdk {
 public:
  explicit AdsLocalSdk(Engine& engine);
  ~AdsLocalSdk() override;

  void initialize(std::function<void()> onComplete) override;
  std::shared_ptr<AdsRewardedAd> createRewardedAd(const std::string& adUnitId) override;
  std::shared_ptr<AdsInterstitialAd> createInterstitialAd(const std::string& adUnitId) override;
  void update(float realDelta) override;

  bool initialized() const;
  // The next `count` loads fail with `message`.
  void failNextLoads(int count, std::string message = "No fill");
  // The page of the ad now showing, or nullptr.
  AdsPage* page() const;
  bool showing() const;
  int loadsStarted() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace ws
