/*
 * Loads a TrueType face through stb_truetype and answers per-character questions about it:
 * presence, advance, kerning and coverage bitmap. Loading has FontTables check the raw bytes
 * first, and only then lets the parser loose on them. Each per-character method turns its
 * codepoint into a glyph index first, where 0 means the face lacks it. Advance and bitmap then
 * fall back to the same hollow box, so text layout and drawing agree.
 */
#include "platform/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "platform/core/ContentError.h"
#include "platform/core/Files.h"
#include "platform/ui/FontTables.h"

namespace ws {

namespace {
// Width of the box drawn for missing characters, in ems, and its pen advance.
constexpr float kBoxWidth = 0.5f;
constexpr float kBoxHeight = 0.7f;
constexpr float kBoxAdvance = 0.6f;
}  // namespace

// Defined here so that the header needs no stb_truetype; `info` points into the font's `data_` and
// owns nothing.
struct Font::Face {
  stbtt_fontinfo info{};
};

namespace {
// A character map may name a glyph the font does not have; the font parser would read past it.
int glyphOf(const stbtt_fontinfo& info, char32_t codepoint) {
  const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
  return glyph < info.numGlyphs ? glyph : 0;
}
}  // namespace

std::shared_ptr<Font> Font::load(const std::filesystem::path& file) {
  std::string problem;
  auto bytes = Files::readRegularFile(file, Files::kMaxFileBytes, &problem);
  if (!bytes) throw ContentError(file.string(), "", "a TrueType font (the file " + problem + ")");
  if (std::string damaged = FontTables::problem(*bytes); !damaged.empty())
    throw ContentError(file.string(), "", "a TrueType font (" + damaged + ")");
  std::shared_ptr<Font> font(new Font());
  // The parser keeps pointers into these bytes instead of copying them, so `data_` must not change
  // or reallocate once the face is initialised.
  font->data_.assign(bytes->begin(), bytes->end());
  font->face_ = std::make_unique<Face>();
  const unsigned char* data = font->data_.data();
  int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&font->face_->info, data, offset))
    throw ContentError(file.string(), "", "a TrueType font (no face could be read)");
  stbtt_GetFontVMetrics(&font->face_->info, &font->ascent_, &font->descent_, &font->lineGap_);
  font->name_ = file.stem().string();
  return font;
}

// Stays in this file because destroying `face_` needs the complete Face type.
Font::~Font() = default;

// Pixels per font unit: with 2048 units to the em, size 40 gives 40/2048, so an advance of 1024
// units becomes 20.
float Font::scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&face_->info, size); }

bool Font::hasGlyph(char32_t codepoint) const {
  return glyphOf(face_->info, codepoint) != 0;
}

float Font::advance(char32_t codepoint, float size) const {
  int glyph = glyphOf(face_->info, codepoint);
  if (glyph == 0) return kBoxAdvance * size;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
  return static_cast<float>(advance) * scale(size);
}

float Font::kerning(char32_t left, char32_t right, float size) const {
  int a = glyphOf(face_->info, left);
  int b = glyphOf(face_->info, right);
  if (a == 0 || b == 0) return 0;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, a, b)) * scale(size);
}

GlyphBitmap Font::rasterize(char32_t codepoint, float pixelSize) const {
  int glyph = glyphOf(face_->info, codepoint);
  if (glyph == 0) return missingGlyphBox(pixelSize);
  float s = scale(pixelSize);
  GlyphBitmap out;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The box has y growing downwards from the baseline, so `y0` is negative for ink above it and
  // serves as `offsetY` unchanged.
  stbtt_GetGlyphBitmapBox(&face_->info, glyph, s, s, &x0, &y0, &x1, &y1);
  out.width = std::max(0, x1 - x0);
  out.height = std::max(0, y1 - y0);
  out.offsetX = x0;
  out.offsetY = y0;
  if (out.width == 0 || out.height == 0) return out;  // blanks have nothing to draw
  out.alpha.resize(static_cast<size_t>(out.width) * out.height);
  stbtt_MakeGlyphBitmap(&face_->info, out.alpha.data(), out.width, out.height, out.width, s, s, glyph);
  return out;
}

GlyphBitmap Font::missingGlyphBox(float pixelSize) const {
  GlyphBitmap out;
  // At pixel size 40 the box is 20 by 28, starts 2 right of the pen and has a stroke of 3 (2.5
  // rounded up), within an advance of 24. The minimum of 3 leaves a hollow pixel inside a stroke
  // of 1 at tiny sizes.
  out.width = std::max(3, static_cast<int>(std::lround(kBoxWidth * pixelSize)));
  out.height = std::max(3, static_cast<int>(std::lround(kBoxHeight * pixelSize)));
  out.offsetX = std::max(0, static_cast<int>(std::lround((kBoxAdvance - kBoxWidth) * 0.5f * pixelSize)));
  // Puts the bottom edge on the baseline.
  out.offsetY = -out.height;
  int stroke = std::max(1, static_cast<int>(std::lround(pixelSize / 16)));
  out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      bool edge = x < stroke || y < stroke || x >= out.width - stroke || y >= out.height - stroke;
      if (edge) out.alpha[static_cast<size_t>(y) * out.width + x] = 255;
    }
  return out;
}

}  // namespace ws
