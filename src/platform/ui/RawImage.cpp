/*
 * Draws a texture over the full rectangle, turning uvRect's size into an end corner.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/QuadWriter.h"

namespace ws {

void RawImage::draw(QuadWriter& out, const UiRect& rect) {
  Vec2 uvMin(uvRect.x, uvRect.y);
  out.rect(rect, drawColor(), texture, uvMin, uvMin + Vec2(uvRect.z, uvRect.w));
}

}  // namespace ws
