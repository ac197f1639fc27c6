#pragma once
// Starts the attribution service with the app and reports the game's analytics events to it and,
// by name, to the social service. Every analytics event of the game goes through SenEvent.
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/services/AttributionSdk.h"
#include "platform/scene/EngineSlot.h"

namespace ws {

class AttributionTracker : public Component, public AttributionReceiver {
 public:
  static EngineSlot<AttributionTracker> _instance;

  std::string devKey;
  std::string appID;
  bool isDebug = false;
  bool getConversionData = false;

  void awake() override;
  void start() override;
  void onApplicationQuit() override;
  void onDestroy() override;

  void SenEvent(const std::string& id, const std::vector<std::pair<std::string, std::string>>& list);

  void onConversionDataSuccess(const std::string& data) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& data) override;
  void onAppOpenAttributionFailure(const std::string& error) override;
};

}  // namespace ws
