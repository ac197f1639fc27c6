/*
 * Turns a text's string and settings into coloured runs, lays them out, and writes one quad for
 * each glyph that has an image. Measuring and drawing share layoutIn(), which keeps a single
 * cached layout. A reference it returned therefore changes content at the next request with
 * different settings or another box.
 */
#include "platform/ui/Text.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/QuadWriter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiSystem.h"

namespace ws {

std::vector<TextRun> Text::runs() const {
  bool bold = fontStyle == Style::Bold;
  Vec4 c = drawColor();
  return richText ? RichText::parse(text, c, bold) : RichText::plain(text, c, bold);
}

const TextLayout& Text::layoutIn(FontLibrary& fonts, Vec2 box, bool wrap) {
  // The colour belongs to the key because each laid-out glyph carries its own.
  CacheKey key{text, fontSize, fontStyle, alignment, richText, lineSpacing, wrap, drawColor(), box};
  if (hasCache_ && key == cachedKey_) return cached_;
  TextLayout::Style style;
  style.regular = &fonts.regular();
  style.bold = &fonts.bold();
  style.fontSize = static_cast<float>(fontSize);
  style.lineSpacing = lineSpacing;
  style.alignment = alignment;
  style.wrap = wrap;
  cached_ = TextLayout::build(runs(), style, box);
  cachedKey_ = std::move(key);
  hasCache_ = true;
  return cached_;
}

const TextLayout& Text::layout() {
  return layoutIn(engine().system<UiSystem>().fonts(), rectTransform().size(),
                  horizontalOverflow == Overflow::Wrap);
}

float Text::preferredWidth() {
  // Width 0 is enough, since without wrapping the box only shifts glyphs and leaves line widths
  // alone.
  return layoutIn(engine().system<UiSystem>().fonts(), Vec2(0, rectTransform().size().y), false).width();
}

float Text::preferredHeight() { return layout().height(); }

void Text::draw(QuadWriter& out, const UiRect& rect) {
  const TextLayout& laid = layoutIn(out.fonts(), rect.size(), horizontalOverflow == Overflow::Wrap);
  // Glyphs are requested at their size in pixels and scaled back: font size 14 at pixel scale 2
  // asks for 28, and toLocal 0.5 halves offsets and sizes.
  float pixels = static_cast<float>(fontSize) * out.pixelScale();
  if (pixels < 1 || out.pixelScale() <= 0) return;
  float toLocal = 1.0f / out.pixelScale();
  for (const TextLayout::Glyph& g : laid.glyphs()) {
    const AtlasGlyph* a = out.atlas().glyph(*g.font, g.codepoint, pixels);
    if (!a || a->size.x <= 0) continue;
    // Pen and glyph offsets run downwards while the rectangle's y runs upwards, so both are
    // subtracted from its top.
    Vec2 topLeft(rect.min.x + g.pen.x + a->offset.x * toLocal, rect.max.y - g.pen.y - a->offset.y * toLocal);
    Vec2 size = a->size * toLocal;
    UiRect local{Vec2(topLeft.x, topLeft.y - size.y), Vec2(topLeft.x + size.x, topLeft.y)};
    out.glyph(local, g.color, a->texelMin, a->texelMax);
  }
}

}  // namespace ws
