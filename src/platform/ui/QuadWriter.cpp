/*
 * Converts an element's local rectangles into screen quads appended to a shared overlay list.
 * setElement() sets the matrix, clip and alpha that later rect() and glyph() calls use, so it
 * comes first for each element. Glyph quads hold texel coordinates and no texture until
 * finishGlyphs() completes them; until then the list must keep its order, because they are
 * remembered by index.
 */
#include "platform/ui/QuadWriter.h"

#include <cmath>

#include "platform/ui/GlyphAtlas.h"

namespace ws {

QuadWriter::QuadWriter(OverlayList& out, GlyphAtlas& atlas, FontLibrary& fonts, float screenHeight)
    : out_(out), atlas_(atlas), fonts_(fonts), screenHeight_(screenHeight) {}

void QuadWriter::setElement(const Mat4& toScreen, const UiRect& clip, float alpha) {
  toScreen_ = toScreen;
  // No mixing between x and y means the rectangle stays upright on screen; scaling alone keeps
  // this true.
  axisAligned_ = std::abs(toScreen[0][1]) < 1e-6f && std::abs(toScreen[1][0]) < 1e-6f;
  // Flipping y swaps the edges: on a screen 1080 high, a clip from 100 to 300 becomes 780 to 980.
  clip_ = Vec4(clip.min.x, screenHeight_ - clip.max.y, clip.max.x, screenHeight_ - clip.min.y);
  alpha_ = alpha;
  // Taken from the x axis alone.
  pixelScale_ = glm::length(Vec2(toScreen[0]));
}

// Fills in the quad's position; false when it lies wholly outside the clip.
bool QuadWriter::place(const UiRect& local, OverlayQuad& q, bool snap) const {
  auto toOverlay = [&](float x, float y) {
    Vec4 p = toScreen_ * Vec4(x, y, 0, 1);
    return Vec2(p.x, screenHeight_ - p.y);
  };
  Vec2 tl = toOverlay(local.min.x, local.max.y);
  Vec2 br = toOverlay(local.max.x, local.min.y);
  if (axisAligned_) {
    q.min = glm::min(tl, br);
    q.max = glm::max(tl, br);
    if (snap) {
      // Shifting both corners equally puts the glyph on whole pixels without changing its size:
      // 10.3 to 18.3 becomes 10 to 18.
      Vec2 shift = glm::round(q.min) - q.min;
      q.min += shift;
      q.max += shift;
    }
    return q.max.x > clip_.x && q.min.x < clip_.z && q.max.y > clip_.y && q.min.y < clip_.w;
  }
  // A rotated quad is kept without the clip test; it still carries the clip, and its min and max
  // become the bounds of its corners.
  q.rotated = true;
  q.corners[0] = tl;
  q.corners[1] = toOverlay(local.max.x, local.max.y);
  q.corners[2] = br;
  q.corners[3] = toOverlay(local.min.x, local.min.y);
  q.min = glm::min(glm::min(q.corners[0], q.corners[1]), glm::min(q.corners[2], q.corners[3]));
  q.max = glm::max(glm::max(q.corners[0], q.corners[1]), glm::max(q.corners[2], q.corners[3]));
  return true;
}

void QuadWriter::rect(const UiRect& local, Vec4 color, const std::shared_ptr<Texture>& texture, Vec2 uvMin,
                      Vec2 uvMax) {
  color.a *= alpha_;
  if (color.a <= 0 || local.empty()) return;
  OverlayQuad q;
  if (!place(local, q, false)) return;
  q.uvMin = uvMin;
  q.uvMax = uvMax;
  q.color = color;
  q.texture = texture;
  q.clip = clip_;
  out_.push_back(std::move(q));
}

void QuadWriter::glyph(const UiRect& local, Vec4 color, Vec2 texelMin, Vec2 texelMax) {
  color.a *= alpha_;
  if (color.a <= 0 || local.empty()) return;
  OverlayQuad q;
  if (!place(local, q, true)) return;
  q.uvMin = texelMin;
  q.uvMax = texelMax;
  q.color = color;
  q.clip = clip_;
  // Read before the push, the size is the index the new quad will get.
  glyphQuads_.push_back(out_.size());
  out_.push_back(std::move(q));
}

void QuadWriter::finishGlyphs() {
  if (glyphQuads_.empty()) return;
  auto texture = atlas_.texture();
  for (size_t i : glyphQuads_) {
    out_[i].uvMin = atlas_.uv(out_[i].uvMin);
    out_[i].uvMax = atlas_.uv(out_[i].uvMax);
    out_[i].texture = texture;
  }
  // Forgetting the indices keeps a later call from converting the same coordinates twice.
  glyphQuads_.clear();
}

}  // namespace ws
