#pragma once
// The outside services of one engine instance (attribution, social), made on first use with their
// local desktop implementations; tests may put their own in place.
#include <memory>

#include "platform/scene/EngineSystem.h"
#include "platform/services/AttributionSdk.h"
#include "platform/services/SocialSdk.h"

namespace ws {

class PlatformServices : public EngineSystem {
 public:
  explicit PlatformServices(Engine& engine);
  AttributionSdk& attribution() { return *attribution_; }
  SocialSdk& social() { return *social_; }
  EventLog& events() { return *events_; }
  void setAttribution(std::unique_ptr<AttributionSdk> sdk) { attribution_ = std::move(sdk); }
  void setSocial(std::unique_ptr<SocialSdk> sdk) { social_ = std::move(sdk); }

 private:
  std::shared_ptr<EventLog> events_;
  std::unique_ptr<AttributionSdk> attribution_;
  std::unique_ptr<SocialSdk> social_;
};

}  // namespace ws
