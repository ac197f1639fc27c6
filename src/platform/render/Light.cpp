/*
 * Keeps the render system's list of lights in step with which lights are enabled.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

Vec3 Light::direction() const { return transform().forward(); }

void Light::onEnable() { engine().system<RenderSystem>().lights().add(this); }

// Uses the lookup that can give null, so disabling a light without a render system does nothing.
void Light::onDisable() {
  if (auto* rs = engine().findSystem<RenderSystem>()) rs->lights().remove(this);
}

}  // namespace ws
