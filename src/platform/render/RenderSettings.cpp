/*
 * Keeps the component in the render system's settings list while enabled;
 * RenderSystem::atmosphere() reads the last entry.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"

namespace ws {

void RenderSettings::onEnable() { engine().system<RenderSystem>().settingsList().add(this); }

void RenderSettings::onDisable() {
  // Unlike enabling, disabling copes with there being no render system.
  if (auto* rs = engine().findSystem<RenderSystem>()) rs->settingsList().remove(this);
}

}  // namespace ws
