#pragma once
// Settings of the advertising service. The ad unit identifiers belong to the publisher's ads
// account; their defaults are the service's public test units, which always serve test ads.
#include <string>

namespace ws {

class Settings;

class AdsSettings {
 public:
  static constexpr const char* kRewardedUnitId = "adsRewardedUnitId";
  static constexpr const char* kInterstitialUnitId = "adsInterstitialUnitId";
  static constexpr const char* kInitDelay = "adsInitDelay";      // seconds until initialised
  static constexpr const char* kLoadDelay = "adsLoadDelay";      // seconds one load takes
  static constexpr const char* kFillRate = "adsFillRate";        // share of loads that get an ad, 0..1
  static constexpr const char* kPageSeconds = "adsPageSeconds";  // length of the local ad page
  static constexpr const char* kPageTemplate = "adsPageTemplate";

  static constexpr const char* kDefaultRewardedUnitId = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* kDefaultInterstitialUnitId = "ca-app-pub-3940256099942544/1033173712";

  // Declares every key with its default (declaring twice changes nothing).
  static void declare(Settings& settings);
};

}  // namespace ws
