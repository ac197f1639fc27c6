/*
 * Gives each ads setting its default: ready after 0.5 seconds, loads of 1 second that always fill,
 * pages of 5 seconds.
 */
#include "platform/services/AdsSettings.h"

#include "platform/core/Settings.h"

namespace ws {

void AdsSettings::declare(Settings& s) {
  s.declare(kRewardedUnitId, kDefaultRewardedUnitId);
  s.declare(kInterstitialUnitId, kDefaultInterstitialUnitId);
  s.declare(kInitDelay, 0.5);
  s.declare(kLoadDelay, 1.0);
  s.declare(kFillRate, 1.0);
  s.declare(kPageSeconds, 5.0);
  s.declare(kPageTemplate, "Ui/AdPage");
}

}  // namespace ws
