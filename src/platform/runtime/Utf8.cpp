/*
 * Converts between UTF-8 bytes and code points. Checking, counting and decoding all step through
 * the text with next(), so they agree on what is well-formed, and one bad sequence fails the whole
 * text. Encoding never fails, because it substitutes a replacement character. A byte-order mark is
 * decoded like other text unless it is stripped first.
 */
#include "platform/runtime/Utf8.h"

#include <cstdint>

namespace ws {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Decodes the code point at `i` and moves past it; false on a malformed sequence.
bool next(std::string_view s, size_t& i, char32_t& out) {
  // char may be signed, so bytes are made unsigned before they are compared.
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t b0 = byte(i);
  int extra;
  char32_t cp;
  char32_t min;
  if (b0 < 0x80) {
    out = b0;
    ++i;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    // The lead byte gives the number of bytes to follow, the top bits of the code point and the
    // smallest value that needs this length.
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    // A continuation byte with no lead, or a byte from 0xF8 up.
    return false;
  }
  // The last byte needed is at i + extra; a sequence cut off by the end of the text is malformed.
  if (i + extra >= s.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) return false;
    // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 would decode to 0, which is below 0x80.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  out = cp;
  i += extra + 1;
  return true;
}
}  // namespace

bool Utf8::isValid(std::string_view text) { return length(text).has_value(); }

std::optional<std::u32string> Utf8::decode(std::string_view text) {
  std::u32string out;
  // A code point takes at least one byte, so this is always enough.
  out.reserve(text.size());
  size_t i = 0;
  char32_t cp;
  while (i < text.size()) {
    if (!next(text, i, cp)) return std::nullopt;
    out.push_back(cp);
  }
  return out;
}

std::optional<size_t> Utf8::length(std::string_view text) {
  size_t n = 0, i = 0;
  char32_t cp;
  while (i < text.size()) {
    if (!next(text, i, cp)) return std::nullopt;
    ++n;
  }
  return n;
}

std::string Utf8::encode(char32_t cp) {
  // Replaced before the length is chosen, so U+FFFD takes the three-byte branch below.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  std::string out;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

std::string Utf8::encode(std::u32string_view codePoints) {
  std::string out;
  // Exact for ASCII only; other text makes the string grow.
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) out += encode(cp);
  return out;
}

bool Utf8::hasBom(std::string_view text) { return text.substr(0, kBom.size()) == kBom; }

// The result is a view into the caller's text and must not outlive it.
std::string_view Utf8::stripBom(std::string_view text) { return hasBom(text) ? text.substr(kBom.size()) : text; }

}  // namespace ws
