#pragma once
// Glyphs rasterised on demand into one texture shared by every text of the interface: white
// pixels whose alpha is the coverage, so a quad's colour tints them. Glyphs are kept per face and
// pixel size; when the texture is full it grows, and past its largest size it starts over at the
// next frame (the glyphs still in use are rasterised again).
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/core/Math.h"

namespace ws {

class Font;
class Texture;

struct AtlasGlyph {
  Vec2 texelMin{0}, texelMax{0};  // rectangle in the atlas, texels from the top left
  Vec2 offset{0};           // top-left relative to the pen on the baseline, pixels, y down
  Vec2 size{0};             // pixels; zero for blanks
};

class GlyphAtlas {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kStartHeight = 512;
  static constexpr int kMaxHeight = 4096;

  // The glyph at `pixelSize` (rounded to whole pixels), rasterised if new; nullptr when the atlas
  // is full for this frame.
  const AtlasGlyph* glyph(const Font& font, char32_t codepoint, float pixelSize);
  // Call once per frame before drawing: starts over when the atlas ran full.
  void beginFrame();
  // The texture with every glyph rasterised so far (uploaded again when it changed).
  std::shared_ptr<Texture> texture();
  // Texture coordinates (v down) of a texel position at the atlas's current size.
  Vec2 uv(Vec2 texel) const { return texel / Vec2(width_, height_); }

  int width() const { return width_; }
  int height() const { return height_; }
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  bool place(int w, int h, int& x, int& y);
  bool grow();
  void clear();

  using Key = std::tuple<const Font*, char32_t, int>;
  std::map<Key, AtlasGlyph> glyphs_;
  int width_ = 0, height_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool full_ = false;
  // Its pixels are the atlas's only copy: glyphs are written into them in place.
  std::shared_ptr<Texture> texture_;
};

}  // namespace ws
