#pragma once
// Turns rectangles in an element's own space into overlay quads: through the element's matrix to
// screen pixels, flipped to the overlay's top-left origin, clipped by the masks above it and
// faded by its canvas groups.
#include <memory>
#include <vector>

#include "platform/render/OverlayQuad.h"
#include "platform/ui/UiRect.h"

namespace ws {

class GlyphAtlas;
class FontLibrary;

class QuadWriter {
 public:
  QuadWriter(OverlayList& out, GlyphAtlas& atlas, FontLibrary& fonts, float screenHeight);

  // Sets the element being drawn: its local-to-screen matrix (y up), clip (screen, y up), alpha.
  void setElement(const Mat4& toScreen, const UiRect& clip, float alpha);

  // A rectangle of the element; `uvMin`/`uvMax` pick the part of the texture (v down).
  void rect(const UiRect& local, Vec4 color, const std::shared_ptr<Texture>& texture = nullptr,
            Vec2 uvMin = Vec2(0), Vec2 uvMax = Vec2(1));
  // A glyph from the atlas; its texture coordinates are given in atlas texels and fixed up by
  // finishGlyphs() once the atlas has its final size for the frame.
  void glyph(const UiRect& local, Vec4 color, Vec2 texelMin, Vec2 texelMax);
  void finishGlyphs();

  // Screen pixels per unit of the element's space.
  float pixelScale() const { return pixelScale_; }
  GlyphAtlas& atlas() { return atlas_; }
  FontLibrary& fonts() { return fonts_; }
  size_t quadCount() const { return out_.size(); }

 private:
  bool place(const UiRect& local, OverlayQuad& q, bool snap) const;

  OverlayList& out_;
  GlyphAtlas& atlas_;
  FontLibrary& fonts_;
  float screenHeight_;
  Mat4 toScreen_{1};
  bool axisAligned_ = true;
  Vec4 clip_{-1e9f, -1e9f, 1e9f, 1e9f};
  float alpha_ = 1;
  float pixelScale_ = 1;
  std::vector<size_t> glyphQuads_;
};

}  // namespace ws
