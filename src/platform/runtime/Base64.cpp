/*
 * Wraps nettle's Base64 coder. Encoding is a single call; decoding first checks the length,
 * alphabet and padding itself, then lets nettle convert. Empty input gives empty output both ways.
 */
#include "platform/runtime/Base64.h"

#include <nettle/base64.h>

#include <cstdint>

namespace ws {

std::string Base64::encode(std::string_view bytes) {
  // Four characters for every three bytes begun, padding included: 4 bytes need 8.
  std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  return out;
}

std::optional<std::string> Base64::decode(std::string_view text) {
  // nettle skips white space and accepts unpadded tails; the save format allows neither.
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                 c == '/';
    if (c == '=') {
      // After the first "=" only more "=" may follow, so "ab=c" is refused.
      ++padding;
    } else if (!alpha || padding > 0) {
      return std::nullopt;
    }
  }
  if (padding > 2) return std::nullopt;

  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  // Sized for the largest result and cut to the real one below: "TWE=" reserves 3 bytes and keeps
  // 2.
  std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
  size_t written = out.size();
  if (!base64_decode_update(&ctx, &written, reinterpret_cast<uint8_t*>(out.data()), text.size(), text.data()))
    return std::nullopt;
  // Fails when the input stops in the middle of a group.
  if (!base64_decode_final(&ctx)) return std::nullopt;
  out.resize(written);
  return out;
}

}  // namespace ws
