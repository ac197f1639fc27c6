/*
 * Draws a sprite or plain colour as quads, whole or partly filled. draw() fits the rectangle to
 * the sprite's aspect if asked, then picks a whole, linear or radial fill. These paths meet in
 * drawPart(), which derives texture coordinates from the part's place in the whole, so a partial
 * fill crops the sprite and does not squeeze it. The radial fill is cut into horizontal strips
 * whose filled stretches come from filledSpans().
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/ui/QuadWriter.h"
#include "platform/ui/RectTransform.h"

namespace ws {

namespace {

// Bounds the work of a radial fill; above this many screen pixels in height, the strips become
// taller than one pixel.
constexpr int kMaxFillRows = 256;

// Angle (degrees, counter-clockwise from +x) where a radial fill starts.
float originAngle(int origin) {
  switch (origin) {
    case 1: return 0;     // right
    case 2: return 90;    // top
    case 3: return 180;   // left
    default: return 270;  // bottom
  }
}

// Whether the point (u, v) of the normalised square [-1, 1]^2 is inside the swept part.
bool insideSweep(float u, float v, float start, float sweep, bool clockwise) {
  float angle = std::atan2(v, u) * 180.0f / 3.14159265f;
  // Degrees travelled from the start in the fill direction, wrapped below into 0 to 360. Starting
  // at the top (90) clockwise, a point to the right (angle 0) has offset 90, so it is filled once
  // the sweep reaches 90.
  float offset = clockwise ? start - angle : angle - start;
  offset = std::fmod(offset, 360.0f);
  if (offset < 0) offset += 360.0f;
  return offset <= sweep;
}

// The filled stretches of the horizontal line at height v (normalised), as [u0, u1] pairs.
std::vector<Vec2> filledSpans(float v, float start, float sweep, bool clockwise) {
  // Cuts split the row wherever an edge of the sweep crosses it, so testing the middle of each
  // piece decides the whole piece.
  std::vector<float> cuts{-1.0f, 0.0f, 1.0f};
  float direction = clockwise ? -1.0f : 1.0f;
  for (float a : {start, start + direction * sweep}) {
    float rad = a * 3.14159265f / 180.0f;
    float s = std::sin(rad), c = std::cos(rad);
    // An edge is a ray from the centre, so it only meets rows in its own half; a horizontal one
    // gives no usable crossing and would divide by zero.
    if (std::abs(s) < 1e-6f || (s > 0) != (v > 0)) continue;
    // At v = 0.5 a ray at 45 degrees crosses at u = 0.5.
    float u = v / s * c;
    if (u > -1 && u < 1) cuts.push_back(u);
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<Vec2> spans;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    float a = cuts[i], b = cuts[i + 1];
    // Coinciding cuts leave slivers of no width, which are dropped.
    if (b - a < 1e-6f || !insideSweep((a + b) * 0.5f, v, start, sweep, clockwise)) continue;
    // Joins neighbouring filled pieces, so the fixed cut at 0 does not split a stretch in two.
    if (!spans.empty() && std::abs(spans.back().y - a) < 1e-6f)
      spans.back().y = b;
    else
      spans.emplace_back(a, b);
  }
  return spans;
}

// The tolerance lets rows that differ only by rounding share one strip.
bool sameSpans(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (glm::any(glm::greaterThan(glm::abs(a[i] - b[i]), Vec2(1e-4f)))) return false;
  return true;
}

}  // namespace

void Image::setSprite(const std::string& resourcePath) {
  sprite = Texture::loadResource(engine().resources(), resourcePath);
}

void Image::setNativeSize() {
  if (!sprite) return;
  RectTransform& rt = rectTransform();
  rt.setSizeWithCurrentAnchors(0, static_cast<float>(sprite->width()));
  rt.setSizeWithCurrentAnchors(1, static_cast<float>(sprite->height()));
}

UiRect Image::drawnRect(const UiRect& rect) const {
  // Without a sprite, or with a zero height that would break the divisions below, the rectangle is
  // used unchanged.
  if (!preserveAspect || !sprite || sprite->height() == 0 || rect.height() <= 0) return rect;
  float spriteAspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
  float rectAspect = rect.width() / rect.height();
  Vec2 size = rect.size();
  // The sprite's wider or taller side fills the rectangle and the other shrinks: a 200 by 100
  // sprite in a 100 by 100 rectangle is drawn 100 by 50, centred.
  if (spriteAspect > rectAspect)
    size.y = size.x / spriteAspect;
  else
    size.x = size.y * spriteAspect;
  return UiRect::fromSize(rect.center() - size * 0.5f, size);
}

void Image::draw(QuadWriter& out, const UiRect& rect) {
  UiRect r = drawnRect(rect);
  Vec4 color = drawColor();
  if (type != Type::Filled || fillAmount >= 1) {
    drawPart(out, r, r, color);
    return;
  }
  if (fillAmount <= 0) return;
  if (fillMethod == FillMethod::Radial360)
    drawRadialFill(out, r, color);
  else
    drawLinearFill(out, r, color);
}

// A part of the rectangle with the matching part of the sprite.
void Image::drawPart(QuadWriter& out, const UiRect& whole, const UiRect& part, Vec4 color) {
  Vec2 size = whole.size();
  if (size.x <= 0 || size.y <= 0) return;
  // The rectangle's y runs up but v runs down, so the part's top edge gives the smaller v: the
  // lower half of the whole gets v from 0.5 to 1.
  Vec2 uvMin((part.min.x - whole.min.x) / size.x, (whole.max.y - part.max.y) / size.y);
  Vec2 uvMax((part.max.x - whole.min.x) / size.x, (whole.max.y - part.min.y) / size.y);
  out.rect(part, color, sprite, uvMin, uvMax);
}

void Image::drawLinearFill(QuadWriter& out, const UiRect& rect, Vec4 color) {
  int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  float amount = math::clamp01(fillAmount);
  UiRect part = rect;
  float length = rect.size()[axis] * amount;
  // Origin 1 anchors the fill at the right or top, other values at the left or bottom: width 200
  // at 0.25 covers 150 to 200 with origin 1, 0 to 50 otherwise.
  if (fillOrigin == 1)
    part.min[axis] = rect.max[axis] - length;
  else
    part.max[axis] = rect.min[axis] + length;
  drawPart(out, rect, part, color);
}

// Drawn as horizontal strips one screen pixel high, each holding the filled stretches of its
// row, so the sprite keeps its exact texture mapping; rows with the same stretches are merged.
void Image::drawRadialFill(QuadWriter& out, const UiRect& rect, Vec4 color) {
  int rows = std::clamp(static_cast<int>(std::ceil(rect.height() * out.pixelScale())), 1, kMaxFillRows);
  float start = originAngle(fillOrigin);
  float sweep = 360.0f * math::clamp01(fillAmount);
  Vec2 half = rect.size() * 0.5f;
  Vec2 centre = rect.center();
  auto emit = [&](const std::vector<Vec2>& spans, int fromRow, int toRow) {
    float v0 = -1 + 2.0f * static_cast<float>(fromRow) / static_cast<float>(rows);
    float v1 = -1 + 2.0f * static_cast<float>(toRow) / static_cast<float>(rows);
    for (const Vec2& s : spans) {
      UiRect part{centre + half * Vec2(s.x, v0), centre + half * Vec2(s.y, v1)};
      drawPart(out, rect, part, color);
    }
  };
  std::vector<Vec2> current;
  int currentFrom = 0;
  for (int row = 0; row < rows; ++row) {
    // Each row is judged at its middle height, with row 0 at the bottom.
    float v = -1 + 2.0f * (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
    std::vector<Vec2> spans = filledSpans(v, start, sweep, fillClockwise);
    if (row > 0 && !sameSpans(spans, current)) {
      emit(current, currentFrom, row);
      currentFrom = row;
    }
    current = std::move(spans);
  }
  // The loop emits a run only when a different row follows, so the last run is still pending here.
  emit(current, currentFrom, rows);
}

}  // namespace ws
