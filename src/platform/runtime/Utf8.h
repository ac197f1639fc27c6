#pragma once
// UTF-8 text: checking, decoding to code points and back, the byte-order mark.
#include <optional>
#include <string>
#include <string_view>

namespace ws {

class Utf8 {
 public:
  // Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
  static bool isValid(std::string_view text);
  // The code points, or nothing when the text is not well-formed.
  static std::optional<std::u32string> decode(std::string_view text);
  // Code points that cannot be encoded (surrogates, above U+10FFFF) become U+FFFD.
  static std::string encode(std::u32string_view codePoints);
  static std::string encode(char32_t codePoint);
  // Number of code points; nothing when the text is not well-formed.
  static std::optional<size_t> length(std::string_view text);
  static bool hasBom(std::string_view text);
  static std::string_view stripBom(std::string_view text);
};

}  // namespace ws
