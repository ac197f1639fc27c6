/*
 * Works out a sprite's quad size and keeps the render system's sprite list in step with enabling.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"

namespace ws {

Vec2 SpriteRenderer::drawSize() const {
  // Both sides must be above 0; (0.5, 0) falls through to the picture.
  if (size.x > 0 && size.y > 0) return size;
  // 256 x 128 pixels give 2.56 x 1.28.
  if (sprite) return Vec2(sprite->width(), sprite->height()) / 100.0f;
  return Vec2(1);
}

void SpriteRenderer::onEnable() { engine().system<RenderSystem>().sprites().add(this); }

void SpriteRenderer::onDisable() {
  if (auto* rs = engine().findSystem<RenderSystem>()) rs->sprites().remove(this);
}

}  // namespace ws
