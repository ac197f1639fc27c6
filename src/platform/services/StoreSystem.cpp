#include "platform/services/StoreSystem.h"

#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/StoreDesktopBridge.h"
#include "platform/services/StoreSettings.h"

namespace ws {

namespace {
// Pages open in the player's browser only when the game runs in a window of its own: offscreen
// and headless runs (tests, simulations, the scripted demo) never start a browser.
StoreDesktopBridge::UrlOpener windowedOpener(Engine& engine) {
  return [&engine](const std::string& url) {
    RenderSystem* render = engine.findSystem<RenderSystem>();
    if (!render || render->mode() != DisplayMode::Window) {
      logInfo("no game window: the page {} is not opened", url);
      return false;
    }
    return StoreDesktopBridge::openWithWindowSystem(url);
  };
}
}  // namespace

StoreSystem::StoreSystem(Engine& engine)
    : engine_(engine), bridge_(std::make_unique<StoreDesktopBridge>(windowedOpener(engine))) {
  StoreSettings::declare(engine.settings());
}

std::string StoreSystem::webPage() const { return engine_.settings().getString(StoreSettings::kWebPage); }

}  // namespace ws
