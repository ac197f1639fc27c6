// A font file named by ui.font or ui.boldFont: it is refused with a ContentError, or every glyph
// the interface asks of it can be measured and drawn.
#include <cstdint>

#include "FuzzFolder.h"
#include "platform/core/ContentError.h"
#include "platform/ui/Font.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ws::Log::init("off");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = ws::fuzz::writeInput("font.ttf", data, size);
  std::shared_ptr<ws::Font> font;
  try {
    font = ws::Font::load(file);
  } catch (const ws::ContentError&) {
    return 0;
  }
  for (char32_t c : {U'A', U'g', U'0', U'%', U'\u00e9', U'\u4e2d'}) {
    (void)font->hasGlyph(c);
    (void)font->advance(c, 32);
    (void)font->kerning(c, U'V', 32);
    (void)font->rasterize(c, 24);
  }
  return 0;
}
