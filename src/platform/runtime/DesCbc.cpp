/*
 * Encrypts and decrypts whole strings with nettle's DES in CBC mode, adding and checking the
 * padding here. Each call builds its own key schedule and chaining block, so calls do not affect
 * one another.
 */
#include "platform/runtime/DesCbc.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

namespace ws {

namespace {
des_ctx keySchedule(const DesCbc::Block& key) {
  des_ctx ctx;
  // nettle reports weak keys but still schedules them; parity bits are ignored as usual.
  des_set_key(&ctx, key.data());
  return ctx;
}
}  // namespace

std::string DesCbc::encrypt(std::string_view plain) const {
  // Always 1 to 8 bytes: 5 bytes of text get three bytes of value 3, and 8 bytes get a whole extra
  // block, so decrypt() always finds padding to remove.
  size_t pad = kBlockSize - plain.size() % kBlockSize;
  std::string padded(plain);
  padded.append(pad, static_cast<char>(pad));
  std::string out(padded.size(), '\0');
  des_ctx ctx = keySchedule(key_);
  // nettle overwrites the vector while chaining, so it works on a copy.
  Block iv = iv_;
  cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), kBlockSize, iv.data(), padded.size(),
              reinterpret_cast<uint8_t*>(out.data()), reinterpret_cast<const uint8_t*>(padded.data()));
  return out;
}

std::optional<std::string> DesCbc::decrypt(std::string_view cipher) const {
  // encrypt() yields at least one block, so empty input is refused; this also makes out.back()
  // valid.
  if (cipher.empty() || cipher.size() % kBlockSize != 0) return std::nullopt;
  std::string out(cipher.size(), '\0');
  des_ctx ctx = keySchedule(key_);
  Block iv = iv_;
  cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), kBlockSize, iv.data(), cipher.size(),
              reinterpret_cast<uint8_t*>(out.data()), reinterpret_cast<const uint8_t*>(cipher.data()));
  auto pad = static_cast<uint8_t>(out.back());
  // The range check also keeps out.size() - pad below from wrapping around.
  if (pad == 0 || pad > kBlockSize) return std::nullopt;
  for (size_t i = out.size() - pad; i < out.size(); ++i)
    if (static_cast<uint8_t>(out[i]) != pad) return std::nullopt;
  out.resize(out.size() - pad);
  return out;
}

}  // namespace ws
