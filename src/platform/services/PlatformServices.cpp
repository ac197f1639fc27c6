#include "platform/services/PlatformServices.h"

#include "platform/scene/Engine.h"

namespace ws {

PlatformServices::PlatformServices(Engine& engine) {
  // The event log goes with the game's log into the state folder; an engine given only a data
  // folder keeps it there.
  std::string folder = engine.settings().getString("stateDir");
  if (folder.empty()) folder = engine.settings().getString("dataDir");
  events_ = std::make_shared<EventLog>(folder.empty() ? std::filesystem::path() : std::filesystem::path(folder) / "events.jsonl");
  attribution_ = std::make_unique<LocalAttributionSdk>(events_);
  social_ = std::make_unique<LocalSocialSdk>(events_);
}

}  // namespace ws
