/*
 * Records the init, start and sent events in the event log, while log() writes to the ordinary
 * log. The receiver is kept without being owned, and none of its callbacks is called here.
 */
#include "platform/services/AttributionSdk.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace ws {

void LocalAttributionSdk::initSDK(const std::string& devKey, const std::string& appId, AttributionReceiver* receiver) {
  receiver_ = receiver;
  events_->append("attribution", "init", {{"hasDevKey", devKey.empty() ? "false" : "true"},
                                          {"hasAppId", appId.empty() ? "false" : "true"},
                                          {"callbacks", receiver ? "true" : "false"}});
}

void LocalAttributionSdk::startSDK() {
  started_ = true;
  events_->append("attribution", "start", {});
}

void LocalAttributionSdk::sendEvent(const std::string& name, const EventParams& params) {
  events_->append("attribution", name, params);
}

void LocalAttributionSdk::log(const std::string& tag, const std::string& message) {
  logInfo("[{}] {}", tag, message);
}

// Strings are stored without quotes and other values as JSON text, so 5 becomes "5". Text that
// does not parse, or is not an object, gives an empty map.
EventParams LocalAttributionSdk::callbackStringToDictionary(const std::string& text) {
  EventParams out;
  try {
    Json j = Json::parse(text);
    if (j.is_object())
      for (auto& [k, v] : j.items()) out[k] = v.is_string() ? v.get<std::string>() : v.dump();
  } catch (const Json::exception&) {
    // Not a map: nothing to read.
  }
  return out;
}

}  // namespace ws
