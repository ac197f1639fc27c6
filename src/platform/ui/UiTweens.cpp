/*
 * Each function builds a tween from a getter and a setter on a live component, with that
 * component's address as the target. The lambdas hold the component by reference and own nothing,
 * so they must not run after it is destroyed.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ws::UiTweens {

Tween fade(CanvasGroup& g, float endAlpha, float duration) {
  return Tweens::to(&g, [&g] { return g.alpha; }, [&g](float a) { g.alpha = a; }, endAlpha, duration);
}

Tween fade(Graphic& g, float endAlpha, float duration) {
  return Tweens::to(&g, [&g] { return g.color.a; }, [&g](float a) { g.color.a = a; }, endAlpha, duration);
}

Tween fill(Image& image, float endAmount, float duration) {
  return Tweens::to(&image, [&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = v; },
                    endAmount, duration);
}

Tween anchorPos(RectTransform& r, Vec2 end, float duration) {
  return Tweens::to(&r, [&r] { return r.anchoredPosition(); }, [&r](Vec2 p) { r.setAnchoredPosition(p); }, end,
                    duration);
}

Tween anchorPosX(RectTransform& r, float end, float duration) {
  // The setter reads y afresh at each step and writes it back, so an anchorPosY tween on the same
  // rect can run at the same time without either undoing the other.
  return Tweens::to(
      &r, [&r] { return r.anchoredPosition().x; },
      [&r](float x) { r.setAnchoredPosition(Vec2(x, r.anchoredPosition().y)); }, end, duration);
}

Tween anchorPosY(RectTransform& r, float end, float duration) {
  return Tweens::to(
      &r, [&r] { return r.anchoredPosition().y; },
      [&r](float y) { r.setAnchoredPosition(Vec2(r.anchoredPosition().x, y)); }, end, duration);
}

}  // namespace ws::UiTweens
