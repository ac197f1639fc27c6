/*
 * Lays out text in three passes: runs are flattened into items with a font, colour and advance,
 * items are cut into lines, and each line is aligned and turned into glyph positions. Lines are
 * index ranges into the one item list, so nothing is copied while wrapping. Breaking, measuring
 * and placing all take kerning from kerningBefore(), which keeps their widths in agreement.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace ws {

namespace {

struct Item {
  char32_t codepoint;
  const Font* font;
  Vec4 color;
  float advance;
};

struct Line {
  size_t start, end;  // items [start, end)
};

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Chinese, Japanese and Korean characters and their punctuation break anywhere.
bool breaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

std::vector<Item> flatten(const std::vector<TextRun>& runs, const TextLayout::Style& style) {
  std::vector<Item> items;
  for (const TextRun& run : runs) {
    const Font* font = run.bold && style.bold ? style.bold : style.regular;
    for (char32_t c : decodeUtf8(run.text)) {
      if (c == U'\r') continue;
      // A line break stays in the list as an item without width, so that breakLines() can find it.
      float advance = c == U'\n' ? 0 : font->advance(c, style.fontSize);
      items.push_back({c, font, run.color, advance});
    }
  }
  return items;
}

// The first item of a line gets no kerning, as its predecessor sits on another line; neither does
// a pair from two different fonts.
float kerningBefore(const std::vector<Item>& items, size_t i, size_t lineStart, float size) {
  if (i <= lineStart) return 0;
  const Item& a = items[i - 1];
  const Item& b = items[i];
  return a.font == b.font ? b.font->kerning(a.codepoint, b.codepoint, size) : 0;
}

// Where a line overflowing at item `i` should end: after its last space or around its last
// Chinese character, or at `i` itself when the line has no such place.
size_t wrapPoint(const std::vector<Item>& items, size_t lineStart, size_t i) {
  // Searches backwards and stops above lineStart, so the line keeps at least one item. In "ab cd"
  // overflowing at the "d" (item 4), k = 3 follows the space: the line is "ab " and "cd" moves
  // down.
  for (size_t k = i; k > lineStart; --k) {
    char32_t before = items[k - 1].codepoint;
    if (isSpace(before) || breaksAnywhere(before) || breaksAnywhere(items[k].codepoint)) return k;
  }
  return i;
}

std::vector<Line> breakLines(const std::vector<Item>& items, const TextLayout::Style& style, float maxWidth) {
  std::vector<Line> lines;
  size_t start = 0;
  float x = 0;
  for (size_t i = 0; i < items.size();) {
    const Item& it = items[i];
    // The break itself belongs to neither line: one ends before it, the next starts after it.
    if (it.codepoint == U'\n') {
      lines.push_back({start, i});
      start = ++i;
      x = 0;
      continue;
    }
    float step = it.advance + kerningBefore(items, i, start, style.fontSize);
    // Spaces may hang over the edge without wrapping. The i > start test lets a character wider
    // than the box have its own line; without it the loop would not advance. The 0.01 absorbs
    // rounding when text fits exactly.
    if (maxWidth > 0 && i > start && !isSpace(it.codepoint) && x + step > maxWidth + 0.01f) {
      size_t at = wrapPoint(items, start, i);
      lines.push_back({start, at});
      // Goes back to the break, so items already measured past it are measured again on the new
      // line.
      start = i = at;
      x = 0;
      continue;
    }
    x += step;
    ++i;
  }
  // Text ending in a line break gets an empty last line: "a\n" makes two lines.
  if (start < items.size() || lines.empty() || items.back().codepoint == U'\n') lines.push_back({start, items.size()});
  return lines;
}

// Trailing spaces are left out, so centred and right-aligned lines are placed by their visible
// part.
float lineWidth(const std::vector<Item>& items, const Line& line, float size) {
  size_t end = line.end;
  while (end > line.start && isSpace(items[end - 1].codepoint)) --end;
  float w = 0;
  for (size_t i = line.start; i < end; ++i) w += items[i].advance + kerningBefore(items, i, line.start, size);
  return w;
}

}  // namespace

TextLayout TextLayout::build(const std::vector<TextRun>& runs, const Style& style, Vec2 box) {
  TextLayout out;
  if (!style.regular) return out;
  std::vector<Item> items = flatten(runs, style);
  if (items.empty()) return out;
  std::vector<Line> lines = breakLines(items, style, style.wrap ? box.x : 0);

  float ascent = style.regular->ascent(style.fontSize);
  float descent = style.regular->descent(style.fontSize);
  float step = style.regular->lineHeight(style.fontSize) * style.lineSpacing;
  out.lineCount_ = static_cast<int>(lines.size());
  // Line spacing counts only between lines: three lines with ascent - descent = 18 and step 20 are
  // 18 + 40 = 58 high.
  out.height_ = (ascent - descent) + step * static_cast<float>(lines.size() - 1);
  // Negative when the text is taller than the box: height 60 in a box of 40, aligned to the
  // middle, starts at -10 and sticks out equally at both ends.
  float top = (box.y - out.height_) * verticalFraction(style.alignment);

  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    float w = lineWidth(items, line, style.fontSize);
    out.width_ = std::max(out.width_, w);
    float x = (box.x - w) * horizontalFraction(style.alignment);
    float baseline = top + ascent + step * static_cast<float>(n);
    for (size_t i = line.start; i < line.end; ++i) {
      x += kerningBefore(items, i, line.start, style.fontSize);
      const Item& it = items[i];
      if (!isSpace(it.codepoint)) out.glyphs_.push_back({it.codepoint, it.font, it.color, Vec2(x, baseline)});
      x += it.advance;
    }
  }
  return out;
}

std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // can't start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask strips the length bits from the lead byte. For C3 A9, extra is 1 and the mask 0x1F,
    // leaving 3; then 3 * 64 + 0x29 = 233, which is U+00E9.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 0x2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips one byte only, so the byte that broke the sequence is decoded on its own: C3
      // followed by "A" gives U+FFFD and "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace ws
