#pragma once
// Rich-text markup of interface texts: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> (also
// quoted) and <b>; tags nest, and a tag left open colours the text to its end. Markup that is
// not a known, well-formed tag (or a closing tag with nothing open) stays in the text as written.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/TextRun.h"

namespace ws {

class RichText {
 public:
  // Splits `text` into runs; neighbouring runs of the same style are merged, empty ones dropped.
  static std::vector<TextRun> parse(std::string_view text, Vec4 baseColor, bool baseBold = false);
  // The text as one run, markup left as it is.
  static std::vector<TextRun> plain(std::string_view text, Vec4 baseColor, bool baseBold = false);
  // "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, yellow, orange, ...).
  static std::optional<Vec4> parseColor(std::string_view value);
};

}  // namespace ws
