#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

namespace ws {

class Base64 {
 public:
  static std::string encode(std::string_view bytes);
  // The decoded bytes, or nothing when the text is not Base64: a character outside the
  // alphabet, a length that is not a multiple of four, or misplaced padding.
  static std::optional<std::string> decode(std::string_view text);
};

}  // namespace ws
