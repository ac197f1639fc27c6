/*
 * Packs glyph bitmaps into horizontal shelves of one RGBA texture and remembers each by face,
 * character and whole pixel size. glyph() returns a stored entry, or rasterises, places and copies
 * a new one, doubling the texture's height while there is no room. At the largest height it marks
 * the atlas full, and new glyphs get nullptr until beginFrame() clears everything. That clearing
 * also ends the life of the pointers glyph() has returned.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace ws {

namespace {
constexpr int kPadding = 1;  // empty texels between glyphs so filtering never bleeds
}

const AtlasGlyph* GlyphAtlas::glyph(const Font& font, char32_t codepoint, float pixelSize) {
  // Sizes 15.6 and 16.2 both become 16 and share one entry; sizes that would round to 0 become 1.
  int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
  Key key{&font, codepoint, px};
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return &it->second;
  // Checked after the lookup, so glyphs already stored are still served while the atlas is full.
  if (full_) return nullptr;
  if (width_ == 0) clear();

  GlyphBitmap bitmap = font.rasterize(codepoint, static_cast<float>(px));
  AtlasGlyph g;
  g.offset = Vec2(bitmap.offsetX, bitmap.offsetY);
  g.size = Vec2(bitmap.width, bitmap.height);
  if (bitmap.width > 0 && bitmap.height > 0) {
    int x = 0, y = 0;
    while (!place(bitmap.width, bitmap.height, x, y)) {
      if (!grow()) {
        full_ = true;
        return nullptr;
      }
    }
    std::vector<uint8_t>& pixels = texture_->editPixels();
    for (int row = 0; row < bitmap.height; ++row)
      for (int col = 0; col < bitmap.width; ++col) {
        size_t at = (static_cast<size_t>(y + row) * width_ + (x + col)) * 4;
        // Only the alpha byte is written, as clear() and grow() have already made the colour
        // white.
        pixels[at + 3] = bitmap.alpha[static_cast<size_t>(row) * bitmap.width + col];
      }
    g.texelMin = Vec2(x, y);
    g.texelMax = Vec2(x + bitmap.width, y + bitmap.height);
  }
  // Map entries do not move when others are added, so this pointer holds until clear().
  return &glyphs_.emplace(key, g).first->second;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
  if (w + kPadding > width_) return false;
  // Starts a new shelf below the tallest glyph of this one when the row is used up: after a glyph
  // 600 wide the next x is 601, and one 500 wide would need 1102 of 1024 texels.
  if (shelfX_ + w + kPadding > width_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  // A failure may leave the new shelf already begun; the retry after grow() then finds shelfX_ at
  // 0 and does not skip another.
  if (shelfY_ + h + kPadding > height_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h + kPadding);
  return true;
}

// Doubles the height; texel positions of the glyphs already placed stay valid.
bool GlyphAtlas::grow() {
  if (height_ >= kMaxHeight) return false;
  // Texture coordinates do change, as uv() divides by the current height: texel row 256 is v = 0.5
  // at height 512 but 0.25 at 1024.
  height_ *= 2;
  std::vector<uint8_t> grown(static_cast<size_t>(width_) * height_ * 4, 0);
  const std::vector<uint8_t>& placed = texture_->pixels();
  // The width is unchanged, so each old row keeps its byte offset and the old pixels form the
  // start of the new buffer.
  std::copy(placed.begin(), placed.end(), grown.begin());
  for (size_t i = placed.size(); i < grown.size(); i += 4) grown[i] = grown[i + 1] = grown[i + 2] = 255;
  texture_ = Texture::fromPixels(width_, height_, std::move(grown), "glyph atlas");
  return true;
}

void GlyphAtlas::clear() {
  glyphs_.clear();
  width_ = kWidth;
  height_ = kStartHeight;
  std::vector<uint8_t> blank(static_cast<size_t>(width_) * height_ * 4, 255);
  for (size_t i = 3; i < blank.size(); i += 4) blank[i] = 0;
  texture_.reset();  // before the new one is made, so the two are never held at once
  texture_ = Texture::fromPixels(width_, height_, std::move(blank), "glyph atlas");
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  full_ = false;
}

void GlyphAtlas::beginFrame() {
  // Clearing waits for the start of a frame because quads built earlier in a frame still refer to
  // the old texel positions.
  if (full_) clear();
}

std::shared_ptr<Texture> GlyphAtlas::texture() {
  if (width_ == 0) clear();
  return texture_;
}

}  // namespace ws
