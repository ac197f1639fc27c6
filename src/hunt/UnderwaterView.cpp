/*
 * Puts the underwater atmosphere in force by comparing, in each late update, the height of the
 * screen's camera with that of this object.
 */
#include "hunt/UnderwaterView.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

void UnderwaterView::start() {
  if (RenderSettings* look = underwater.get()) look->setEnabled(false);
}

const Camera* UnderwaterView::ScreenCamera() const {
  // The screen shows what the last camera drawn onto it sees: the one of greatest depth.
  const Camera* last = nullptr;
  // Cameras drawing into a texture are passed over. On equal depth the later one in the list wins,
  // because of the >=.
  for (const Camera* c : engine().system<RenderSystem>().cameras().items())
    if (c->isActiveAndEnabled() && !c->targetTexture && (!last || c->depth >= last->depth)) last = c;
  return last;
}

bool UnderwaterView::Under() const {
  const Camera* eye = ScreenCamera();
  return eye && eye->transform().position().y < transform().position().y;
}

void UnderwaterView::lateUpdate() {
  RenderSettings* look = underwater.get();
  if (!look) return;
  const bool under = Under();
  // Touches the settings only when the view crosses the surface.
  if (look->enabled() != under) look->setEnabled(under);
}

}  // namespace ws
