/*
 * Checks DES in CBC mode with padding against a stored result, against itself and against the
 * openssl program. Text goes through encrypt and Base64 to a file that openssl deciphers, and the
 * other way round. The refusal tests cut or craft cipher text so that decrypt has to notice the
 * damage and return nothing.
 */
#include "platform/runtime/DesCbc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/runtime/Base64.h"

namespace ws {
namespace {

// The openssl commands below carry this key and the start block in hex, so a change here must be
// made there too.
const DesCbc::Block kKey = {'5', '8', '1', '9', '0', '1', '7', '6'};
const DesCbc::Block kIv = {0xA1, 0x5C, 0x3E, 0x07, 0xD2, 0x9B, 0x64, 0xF8};

TEST(DesCbc, MatchesAnIndependentImplementation) {
  // Produced by `openssl enc -des-cbc -K 3538313930313736 -iv A15C3E07D29B64F8 -a`.
  DesCbc des(kKey, kIv);
  EXPECT_EQ(Base64::encode(des.encrypt("hello")), "wI6K1cr1cJA=");
  auto plain = des.decrypt(*Base64::decode("wI6K1cr1cJA="));
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, "hello");
}

TEST(DesCbc, PadsEveryLengthToWholeBlocksAndBack) {
  DesCbc des(kKey, kIv);
  for (size_t n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 100u}) {
    std::string plain(n, 'x');
    // The pattern includes a zero byte at i = 0 and bytes above 127 from i = 4 (148), which must
    // survive like letters.
    for (size_t i = 0; i < n; ++i) plain[i] = static_cast<char>(i * 37);
    std::string cipher = des.encrypt(plain);
    // Padding is added even when the text fills its blocks: 7 bytes give 8, but 8 bytes give 16
    // and none give 8.
    EXPECT_EQ(cipher.size(), (n / 8 + 1) * 8) << n;
    auto back = des.decrypt(cipher);
    ASSERT_TRUE(back) << n;
    EXPECT_EQ(*back, plain) << n;
  }
}

TEST(DesCbc, RefusesCipherTextThatIsNotWholeBlocksOrBadlyPadded) {
  DesCbc des(kKey, kIv);
  std::string good = des.encrypt("a profile that spans blocks");
  // Even an empty text enciphers to one block, so empty cipher text cannot be genuine.
  EXPECT_FALSE(des.decrypt(""));
  EXPECT_FALSE(des.decrypt(good.substr(0, good.size() - 1)));
  // The last block deciphered with another key ends in bytes that are not PKCS#7 padding.
  DesCbc other({'1', '2', '3', '4', '5', '6', '7', '8'}, kIv);
  // A wrong key can by chance leave valid padding, such as a last byte of 1, so a result is
  // allowed as long as it is not the text.
  auto wrong = other.decrypt(good);
  if (wrong) {
    EXPECT_NE(*wrong, "a profile that spans blocks");
  }
  // A last block whose padding says 0 or more than a block.
  std::string zeroPad = des.encrypt(std::string(7, 'a') + '\0');
  // The eight bytes of text fill the first block and the padding goes into a second. Cutting that
  // off puts the text's own last byte where the padding count is read.
  EXPECT_FALSE(des.decrypt(zeroPad.substr(0, 8)));
  std::string bigPad = des.encrypt(std::string(7, 'a') + '\x09');
  EXPECT_FALSE(des.decrypt(bigPad.substr(0, 8)));
  // The last byte claims three bytes of padding, but those three are 1, 3, 3 and not all 3.
  std::string mixedPad = des.encrypt(std::string(5, 'a') + "\x01\x03\x03");
  EXPECT_FALSE(des.decrypt(mixedPad.substr(0, 8)));
}

bool haveOpensslDes() {
  // With -P openssl only prints the key and start block and stops, so the exit status alone tells
  // whether it knows the cipher and both providers.
  return std::system("openssl enc -des-cbc -provider legacy -provider default -K 00 -iv 00 -P "
                     ">/dev/null 2>&1") == 0;
}

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DesCbc, RoundTripsWithOpenssl) {
  if (!haveOpensslDes()) GTEST_SKIP() << "openssl with the legacy DES provider is not installed";
  auto dir = std::filesystem::path(testing::TempDir()) / "des_openssl";
  std::filesystem::create_directories(dir);
  const std::string plain = "{\"Level\":7,\"Countdown\":\"2024-03-09 07:05:00\",\"text\":\"狩猎\"}";
  // -a with -A writes Base64 on a single line. Without -A openssl breaks long lines, which
  // Base64::decode refuses.
  const std::string args = " -provider legacy -provider default -K 3538313930313736 -iv A15C3E07D29B64F8 -a -A";
  DesCbc des(kKey, kIv);

  // The unnamed stream closes at the end of the statement, so the file is complete before openssl
  // opens it.
  std::ofstream(dir / "ours.b64", std::ios::binary) << Base64::encode(des.encrypt(plain));
  std::string decipher = "openssl enc -d -des-cbc" + args + " -in " + (dir / "ours.b64").string() + " -out " +
                         (dir / "ours.txt").string();
  ASSERT_EQ(std::system(decipher.c_str()), 0);
  EXPECT_EQ(readAll(dir / "ours.txt"), plain);

  std::ofstream(dir / "theirs.txt", std::ios::binary) << plain;
  std::string encipher = "openssl enc -des-cbc" + args + " -in " + (dir / "theirs.txt").string() + " -out " +
                         (dir / "theirs.b64").string();
  ASSERT_EQ(std::system(encipher.c_str()), 0);
  std::string text = readAll(dir / "theirs.b64");
  while (!text.empty() && text.back() == '\n') text.pop_back();
  auto bytes = Base64::decode(text);
  ASSERT_TRUE(bytes);
  auto back = des.decrypt(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, plain);
}

}  // namespace
}  // namespace ws
