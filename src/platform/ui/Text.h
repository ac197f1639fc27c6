#pragma once
// A text in the element's rectangle: size, colour, weight, alignment, line spacing, wrapping at
// the rectangle's width, and rich-text colour tags. Characters the font lacks show as boxes.
// Measuring (preferred width and height) needs no renderer.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace ws {

class FontLibrary;

class Text : public Graphic {
 public:
  enum class Style { Normal = 0, Bold = 1 };
  enum class Overflow { Wrap = 0, Overflow = 1 };

  std::string text;
  int fontSize = 14;
  Style fontStyle = Style::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  float lineSpacing = 1;
  Overflow horizontalOverflow = Overflow::Wrap;

  // The runs the text is drawn in (markup applied when richText is on).
  std::vector<TextRun> runs() const;
  // Laid out in the rectangle's current size.
  const TextLayout& layout();
  // Width of the text on one line per explicit line break, and its height when wrapped at the
  // rectangle's width.
  float preferredWidth();
  float preferredHeight();

  void draw(QuadWriter& out, const UiRect& rect) override;

 private:
  const TextLayout& layoutIn(FontLibrary& fonts, Vec2 box, bool wrap);

  struct CacheKey {
    std::string text;
    int fontSize = 0;
    Style fontStyle = Style::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 0;
    bool wrap = true;
    Vec4 color{0};
    Vec2 box{-1};
    bool operator==(const CacheKey&) const = default;
  };
  CacheKey cachedKey_;
  TextLayout cached_;
  bool hasCache_ = false;
};

}  // namespace ws
