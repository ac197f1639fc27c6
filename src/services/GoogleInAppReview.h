#pragma once
// The rating prompt of the home screen. "Rate" opens the game's page in the store app (or, with
// no store app, the store's web page) and rewards that once with 1000 gold, after which the
// prompt never comes back; "Review" shows the store's in-app review sheet, with no reward;
// "Close" shrinks the panel away until a later run of the game.
#include <string>

#include "platform/scene/Component.h"

namespace ws {

class GameObject;

class GoogleInAppReview : public Component {
 public:
  static constexpr const char* kGamePackage = "com.lorvik.com";
  static constexpr const char* kStorePackage = "com.android.vending";
  static constexpr int32_t kReward = 1000;

  Ref<GameObject> _get;   // rate in the store: rewarded
  Ref<GameObject> _close;
  Ref<GameObject> app;    // in-app review sheet

  void OnRateToGooglePlay();
  // Opens the page of `appPkg` in the store app `marketPkg`, then rewards.
  void RateToOther(const std::string& appPkg, const std::string& marketPkg);
  bool JudgeHaveApp(const std::string& pageName);
  void AddRewared();
  // Opens the game's store page in whatever app takes it, with no reward.
  void OpenReview();
  Routine IE_Review();

  void awake() override;
  void start() override;

 private:
  void OnClose();
};

}  // namespace ws
