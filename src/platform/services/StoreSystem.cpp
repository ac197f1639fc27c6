#include "platform/services/StoreSystem.h"

#include "platform/scene/Engine.h"
#include "platform/services/StoreDesktopBridge.h"
#include "platform/services/StoreSettings.h"

namespace ws {

StoreSystem::StoreSystem(Engine& engine) : engine_(engine), bridge_(std::make_unique<StoreDesktopBridge>()) {
  StoreSettings::declare(engine.settings());
}

std::string StoreSystem::webPage() const { return engine_.settings().getString(StoreSettings::kWebPage); }

}  // namespace ws
