#pragma once
// The profile cipher: DES-CBC with PKCS#7 padding, written as Base64 text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ws {

class StringEncryption {
 public:
  // The initialisation vector.
  static constexpr std::array<uint8_t, 8> Keys = {0xA1, 0x5C, 0x3E, 0x07, 0xD2, 0x9B, 0x64, 0xF8};

  // Base64 of the enciphered UTF-8 text; the text itself when it cannot be enciphered (a key
  // text whose first eight characters are not eight bytes).
  static std::string EncryptDES(const std::string& encryptString, const std::string& encryptKey);
  // The deciphered text; on any failure logs "catch" and returns the text unchanged.
  static std::string DecryptDES(const std::string& decryptString, const std::string& decryptKey);

  // The same, telling whether it worked.
  static std::optional<std::string> TryEncrypt(const std::string& text, const std::string& key);
  static std::optional<std::string> TryDecrypt(const std::string& text, const std::string& key);
};

}  // namespace ws
