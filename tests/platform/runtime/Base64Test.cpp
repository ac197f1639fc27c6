#include "platform/runtime/Base64.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

struct Base64Case {
  std::string bytes;
  std::string text;
};

// The test vectors of RFC 4648, plus bytes that use the last two letters of the alphabet.
const Base64Case kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\xfb\xff\xbf", 3), "+/+/"},
    {std::string("\0\0", 2), "AAA="},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  for (const auto& c : kVectors) {
    EXPECT_EQ(Base64::encode(c.bytes), c.text) << c.text;
    auto back = Base64::decode(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(*back, c.bytes) << c.text;
  }
}

TEST(Base64, RejectsTextThatIsNotBase64) {
  const char* bad[] = {
      "Zg",        // padding missing
      "Zg=",       // length not a multiple of four
      "Z===",      // too much padding
      "Zg==Zg==",  // padding in the middle
      "Zm9v!A==",  // character outside the alphabet
      "Zm9v\n",    // line break
      " Zm9v",     // white space
      "Zm-_",      // the URL-safe alphabet
      "{\"Level\":1}",
  };
  for (const char* text : bad) EXPECT_FALSE(Base64::decode(text)) << text;
}

}  // namespace
}  // namespace ws
