#pragma once
// DES in CBC mode with PKCS#7 padding: the cipher of the profile file. It interoperates with
// any other DES-CBC implementation (for example `openssl enc -des-cbc`).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

class DesCbc {
 public:
  static constexpr size_t kBlockSize = 8;
  using Block = std::array<uint8_t, kBlockSize>;

  DesCbc(const Block& key, const Block& iv) : key_(key), iv_(iv) {}

  // Always succeeds: the padding makes any length a whole number of blocks.
  std::string encrypt(std::string_view plain) const;
  // Nothing when the text is not a whole number of blocks or its padding is wrong.
  std::optional<std::string> decrypt(std::string_view cipher) const;

 private:
  Block key_;
  Block iv_;
};

}  // namespace ws
