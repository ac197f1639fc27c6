#pragma once
// Tweens of interface properties, made and played like every other tween (see Tweens): fades of
// canvas groups, images and texts, radial or linear fills, and moves of the anchored position.
// Each tween targets the component it changes, so it stops once that is destroyed.
//
//   UiTweens::fade(bgMask, 0, 0.2f).setDelay(0.5f).onComplete([this] { bgMask.gameObject().setActive(false); });
#include "platform/tween/Tween.h"
#include "platform/core/Math.h"

namespace ws {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace UiTweens {

Tween fade(CanvasGroup& group, float endAlpha, float duration);
// The alpha of an image's or a text's colour.
Tween fade(Graphic& graphic, float endAlpha, float duration);
Tween fill(Image& image, float endAmount, float duration);
Tween anchorPos(RectTransform& rect, Vec2 end, float duration);
Tween anchorPosX(RectTransform& rect, float end, float duration);
Tween anchorPosY(RectTransform& rect, float end, float duration);

}  // namespace UiTweens
}  // namespace ws
