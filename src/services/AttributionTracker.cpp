/*
 * Reads the attribution settings, starts the attribution SDK with them and turns the game's calls
 * into events for two services. awake() fills the setting fields that start() hands to the SDK,
 * and start() also publishes _instance, so a sender finds the slot empty until then. The SDK's
 * conversion and app-open callbacks come back to this same object and are written to the SDK's
 * log.
 */
#include "services/AttributionTracker.h"

#include "platform/scene/Engine.h"
#include "platform/services/PlatformServices.h"
#include "services/AttributionEventNames.h"

namespace ws {

EngineSlot<AttributionTracker> AttributionTracker::_instance;

namespace {
constexpr const char* kCallbackTag = "Attribution";
}

void AttributionTracker::awake() {
  // The account key and identifier are settings, never built in.
  Settings& s = engine().settings();
  devKey = s.getString("attributionDevKey");
  appID = s.getString("attributionAppId");
  isDebug = s.getBool("attributionDebug");
  getConversionData = s.getBool("attributionConversionData");
}

void AttributionTracker::start() {
  engine().dontDestroyOnLoad(&gameObject());
  _instance = this;
  AttributionSdk& sdk = engine().system<PlatformServices>().attribution();
  sdk.setIsDebug(isDebug);
  // This object is passed as the receiver only when conversion data is wanted; otherwise the SDK
  // is given null.
  sdk.initSDK(devKey, appID, getConversionData ? this : nullptr);
  sdk.startSDK();
  SenEvent(AttributionEventNames::StartGame, {});
}

void AttributionTracker::onApplicationQuit() { SenEvent(AttributionEventNames::Exit, {}); }

void AttributionTracker::onDestroy() {
  // Cleared only while it still points here, so another tracker that has taken the slot stays
  // reachable.
  if (_instance == this) _instance = nullptr;
}

void AttributionTracker::SenEvent(const std::string& id, const std::vector<std::pair<std::string, std::string>>& list) {
  EventParams params;
  // The parameters go to the attribution service alone: af_level_achieved with af_level = 7
  // reaches the social service as the bare name. A key listed twice keeps its last value.
  for (auto& [k, v] : list) params[k] = v;
  PlatformServices& services = engine().system<PlatformServices>();
  services.attribution().sendEvent(id, params);
  services.social().logAppEvent(id);
}

void AttributionTracker::onConversionDataSuccess(const std::string& data) {
  AttributionSdk& sdk = engine().system<PlatformServices>().attribution();
  sdk.log(kCallbackTag, "didReceiveConversionData " + data);
  sdk.callbackStringToDictionary(data);
}

void AttributionTracker::onConversionDataFail(const std::string& error) {
  engine().system<PlatformServices>().attribution().log(kCallbackTag, "didReceiveConversionDataWithError " + error);
}

void AttributionTracker::onAppOpenAttribution(const std::string& data) {
  AttributionSdk& sdk = engine().system<PlatformServices>().attribution();
  sdk.log(kCallbackTag, "onAppOpenAttribution " + data);
  sdk.callbackStringToDictionary(data);
}

void AttributionTracker::onAppOpenAttributionFailure(const std::string& error) {
  engine().system<PlatformServices>().attribution().log(kCallbackTag, "onAppOpenAttributionFailure " + error);
}

}  // namespace ws
