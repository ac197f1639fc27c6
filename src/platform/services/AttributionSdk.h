#pragma once
// The install-attribution analytics service as the game uses it. On a desktop there is no such
// SDK: LocalAttributionSdk records what would be sent.
#include <map>
#include <memory>
#include <string>

#include "platform/services/EventLog.h"

namespace ws {

// Receives install-attribution callbacks.
class AttributionReceiver {
 public:
  virtual ~AttributionReceiver() = default;
  virtual void onConversionDataSuccess(const std::string& data) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& data) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  virtual void setIsDebug(bool on) = 0;
  virtual void initSDK(const std::string& devKey, const std::string& appId, AttributionReceiver* receiver) = 0;
  virtual void startSDK() = 0;
  virtual void sendEvent(const std::string& name, const EventParams& params) = 0;
  virtual void log(const std::string& tag, const std::string& message) = 0;
  virtual EventParams callbackStringToDictionary(const std::string& text) = 0;
};

class LocalAttributionSdk : public AttributionSdk {
 public:
  explicit LocalAttributionSdk(std::shared_ptr<EventLog> events) : events_(std::move(events)) {}
  void setIsDebug(bool on) override { debug_ = on; }
  // The key and identifier are never written anywhere; only whether they were given.
  void initSDK(const std::string& devKey, const std::string& appId, AttributionReceiver* receiver) override;
  void startSDK() override;
  void sendEvent(const std::string& name, const EventParams& params) override;
  void log(const std::string& tag, const std::string& message) override;
  EventParams callbackStringToDictionary(const std::string& text) override;

  bool started() const { return started_; }
  AttributionReceiver* receiver() const { return receiver_; }

 private:
  std::shared_ptr<EventLog> events_;
  AttributionReceiver* receiver_ = nullptr;
  bool debug_ = false;
  bool started_ = false;
};

}  // namespace ws
