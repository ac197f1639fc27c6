#pragma once
// One TrueType face (DejaVu Sans by default) read through stb_truetype: metrics for laying text
// out, headless or not, and coverage bitmaps of single glyphs for the atlas. Sizes are em sizes
// (a font size of 40 maps the em square to 40 units), as interface font sizes are everywhere.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ws {

// Coverage of one glyph, rows from the top; `offset` is the top-left corner relative to the pen
// on the baseline, y growing downwards.
struct GlyphBitmap {
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;
  std::vector<uint8_t> alpha;
};

class Font {
 public:
  // Throws ContentError naming the file when it cannot be read or holds no TrueType face.
  static std::shared_ptr<Font> load(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  bool hasGlyph(char32_t codepoint) const;

  // Distances above (positive) and below (negative) the baseline, and the extra gap between lines.
  float ascent(float size) const { return ascent_ * scale(size); }
  float descent(float size) const { return descent_ * scale(size); }
  float lineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * scale(size); }
  // Pen advance of a character; characters the face lacks are drawn as a box of this width.
  float advance(char32_t codepoint, float size) const;
  float kerning(char32_t left, char32_t right, float size) const;
  // The glyph's coverage at `pixelSize`; a hollow box for characters the face lacks.
  GlyphBitmap rasterize(char32_t codepoint, float pixelSize) const;

 private:
  Font() = default;
  float scale(float size) const;
  GlyphBitmap missingGlyphBox(float pixelSize) const;

  struct Face;
  std::unique_ptr<Face> face_;
  std::vector<uint8_t> data_;
  std::string name_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace ws
