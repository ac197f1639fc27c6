/*
 * Checks UTF-8 in both directions: decoding refuses malformed bytes as a whole, while encoding
 * replaces code points that have no valid form. The byte order mark counts only when complete and
 * at the start.
 */
#include "platform/runtime/Utf8.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

TEST(Utf8, DecodesAndEncodesEveryLength) {
  // One character each of one, two, three and four bytes: ten bytes, four code points.
  const std::string text = "a\xC3\xA9\xE7\x8B\xA9\xF0\x9F\xA6\x8C";  // a é 狩 🦌
  auto cps = Utf8::decode(text);
  ASSERT_TRUE(cps);
  EXPECT_EQ(*cps, (std::u32string{U'a', U'\u00E9', U'\u72E9', U'\U0001F98C'}));
  EXPECT_EQ(Utf8::encode(*cps), text);
  EXPECT_EQ(Utf8::length(text), 4u);
}

TEST(Utf8, RejectsMalformedText) {
  struct Case {
    const char* why;
    std::string bytes;
  };
  // The overlong slash would decode to 0x2F, which fits in one byte; the surrogate bytes would
  // give U+D800 and the next row U+110000.
  const Case bad[] = {
      {"lone continuation byte", "\x80"},
      {"truncated two-byte form", "\xC3"},
      {"truncated three-byte form", "a\xE7\x8B"},
      {"overlong slash", "\xC0\xAF"},
      {"overlong three-byte form", "\xE0\x80\xAF"},
      {"surrogate", "\xED\xA0\x80"},
      {"above U+10FFFF", "\xF4\x90\x80\x80"},
      {"invalid lead byte", "\xFF"},
      {"continuation expected", "\xE7\x41\xA9"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(Utf8::isValid(c.bytes)) << c.why;
    EXPECT_FALSE(Utf8::decode(c.bytes)) << c.why;
  }
}

TEST(Utf8, ReplacesCodePointsThatCannotBeEncoded) {
  // The expected bytes are U+FFFD, the replacement character.
  EXPECT_EQ(Utf8::encode(char32_t(0xD800)), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf8::encode(char32_t(0x110000)), "\xEF\xBF\xBD");
}

TEST(Utf8, StripsOnlyALeadingByteOrderMark) {
  EXPECT_EQ(Utf8::stripBom("\xEF\xBB\xBF{}"), "{}");
  EXPECT_EQ(Utf8::stripBom("{}\xEF\xBB\xBF"), "{}\xEF\xBB\xBF");
  EXPECT_FALSE(Utf8::hasBom("\xEF\xBB"));
}

}  // namespace
}  // namespace ws
