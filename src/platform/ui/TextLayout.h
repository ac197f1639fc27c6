#pragma once
// Lines and glyph positions of a text in a box: word wrapping at spaces (and between Chinese
// characters, which break anywhere), explicit line breaks, kerning, alignment. Needs font
// metrics only, so texts can be measured headless.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextRun.h"

namespace ws {

class Font;

class TextLayout {
 public:
  struct Style {
    const Font* regular = nullptr;
    const Font* bold = nullptr;  // regular is used when missing
    float fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
  };
  struct Glyph {
    char32_t codepoint = 0;
    const Font* font = nullptr;
    Vec4 color{1};
    // Pen on the baseline, from the box's top-left corner, y downwards.
    Vec2 pen{0};
  };

  // `box` is the rectangle's size; its width bounds wrapping (no wrapping when it is 0 or less).
  static TextLayout build(const std::vector<TextRun>& runs, const Style& style, Vec2 box);

  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  int lineCount() const { return lineCount_; }
  float width() const { return width_; }    // widest line
  float height() const { return height_; }  // from the first line's top to the last line's bottom

 private:
  std::vector<Glyph> glyphs_;
  int lineCount_ = 0;
  float width_ = 0, height_ = 0;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace ws
