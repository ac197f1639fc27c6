/*
 * Keeps the render system's list of renderers in step with enabling and disabling, and turns a
 * renderer's own fields into a material on first demand.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

Material& Renderer::material() {
  if (!sharedMaterial) {
    sharedMaterial = std::make_shared<Material>();
    sharedMaterial->color = color;
    sharedMaterial->lit = lit;
    sharedMaterial->alpha = alpha;
  }
  return *sharedMaterial;
}

Mat4 Renderer::worldMatrix() const { return transform().localToWorld(); }

void Renderer::onEnable() { engine().system<RenderSystem>().renderers().add(this); }

void Renderer::onDisable() {
  // The lookup can give null, and then there is no list to leave.
  if (auto* rs = engine().findSystem<RenderSystem>()) rs->renderers().remove(this);
}

}  // namespace ws
