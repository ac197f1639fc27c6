/*
 * Works out how many screen pixels one canvas unit covers and lays out a root canvas with that
 * factor. Enabling registers the canvas with UiSystem and, when no ancestor holds a canvas, sizes
 * it at once. layoutRoot gives the rectangle its size in canvas units, then scales the transform
 * so that it covers the screen in pixels.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace ws {

float Canvas::scaleFactor(Vec2 screen) const {
  if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
      screen.y <= 0)
    return 1;
  if (expandToFit) return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  // Blending the logarithms gives a weighted geometric mean. A 3840 x 1080 screen against 1920 x
  // 1080 has ratios 2 and 1, so logs 1 and 0; a match of 0.5 yields 2^0.5, about 1.41.
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  float match = math::clamp01(matchWidthOrHeight);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

Mat4 Canvas::layoutRoot(Vec2 screen) {
  float scale = scaleFactor(screen);
  RectTransform& rt = RectTransform::of(gameObject());
  rt.setAnchors(Vec2(0.5f), Vec2(0.5f));
  rt.pivot = Vec2(0.5f);
  rt.sizeDelta = screen / scale;
  Transform& t = transform();
  Vec3 centre(screen * 0.5f, 0);
  if (t.position() != centre) t.setPosition(centre);
  t.setRotation(Quat(1, 0, 0, 0));
  // Dividing by the parent's scale leaves the canvas with the wanted world scale: a factor of 2
  // under a parent scaled by 4 needs a local scale of 0.5.
  Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3(1);
  Vec3 local(scale / parentScale.x, scale / parentScale.y, 1 / parentScale.z);
  if (t.localScale() != local) t.setLocalScale(local);
  rt.keepPlacement(UiRect{});
  Mat4 m(1);
  m = glm::translate(m, centre);
  // Scale applies first, then the move to the centre: at scale 2 on a 1920 x 1080 screen, canvas
  // point (100, 0) lands on pixel (1160, 540).
  return glm::scale(m, Vec3(scale, scale, 1));
}

// Sized at once, so elements measured before the first layout (lists set up when they wake)
// already see the screen's canvas size.
void Canvas::onEnable() {
  UiSystem& ui = engine().system<UiSystem>();
  ui.addCanvas(this);
  if (isRootCanvas()) layoutRoot(ui.screenSize());
}
void Canvas::onDisable() { engine().system<UiSystem>().removeCanvas(this); }

}  // namespace ws
