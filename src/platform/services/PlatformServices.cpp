/*
 * Builds one event log and shares it between both local services, so their events go to the same
 * file.
 */
#include "platform/services/PlatformServices.h"

#include "platform/scene/Engine.h"

namespace ws {

PlatformServices::PlatformServices(Engine& engine) {
  std::string dataDir = engine.settings().getString("dataDir");
  // With no data folder the path stays empty, and append() then stops after the log line.
  events_ = std::make_shared<EventLog>(dataDir.empty() ? std::filesystem::path() : std::filesystem::path(dataDir) / "events.jsonl");
  attribution_ = std::make_unique<LocalAttributionSdk>(events_);
  social_ = std::make_unique<LocalSocialSdk>(events_);
}

}  // namespace ws
