/*
 * Turns profile text into the Base64 of DES-CBC bytes and back. The Try functions report failure
 * as nullopt, while EncryptDES and DecryptDES wrap them and hand back their input instead, so a
 * text written unenciphered under an unusable key also reads back unchanged with that key.
 */
#include "core/StringEncryption.h"

#include "platform/core/Log.h"
#include "platform/runtime/Base64.h"
#include "platform/runtime/DesCbc.h"
#include "platform/runtime/Utf8.h"

namespace ws {

namespace {
// The DES key is the UTF-8 of the key text's first eight characters, which must be eight bytes.
std::optional<DesCbc> cipherFor(const std::string& keyText) {
  auto chars = Utf8::decode(keyText);
  if (!chars || chars->size() < 8) return std::nullopt;
  std::string bytes = Utf8::encode(std::u32string_view(*chars).substr(0, 8));
  // Eight characters can take more than eight bytes: a single é among them makes nine, and the key
  // is refused. Characters after the eighth do not enter the key.
  if (bytes.size() != 8) return std::nullopt;
  DesCbc::Block key;
  for (size_t i = 0; i < 8; ++i) key[i] = static_cast<uint8_t>(bytes[i]);
  return DesCbc(key, StringEncryption::Keys);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::optional<std::string> StringEncryption::TryEncrypt(const std::string& text, const std::string& key) {
  auto des = cipherFor(key);
  if (!des) return std::nullopt;
  return Base64::encode(des->encrypt(text));
}

std::optional<std::string> StringEncryption::TryDecrypt(const std::string& text, const std::string& key) {
  auto des = cipherFor(key);
  if (!des) return std::nullopt;
  // Other writers may wrap their Base64 lines or end with a newline.
  std::string compact;
  compact.reserve(text.size());
  for (char c : text)
    if (!isSpace(c)) compact.push_back(c);
  auto bytes = Base64::decode(compact);
  if (!bytes) return std::nullopt;
  auto plain = des->decrypt(*bytes);
  // A wrong key can still yield padding that looks right, so the result must also be valid UTF-8
  // to count as deciphered.
  if (!plain || !Utf8::isValid(*plain)) return std::nullopt;
  return plain;
}

std::string StringEncryption::EncryptDES(const std::string& encryptString, const std::string& encryptKey) {
  auto out = TryEncrypt(encryptString, encryptKey);
  if (!out) {
    logWarning("the save key is not eight single-byte characters; the profile is written unenciphered");
    return encryptString;
  }
  return *out;
}

std::string StringEncryption::DecryptDES(const std::string& decryptString, const std::string& decryptKey) {
  // The returned text alone does not tell failure from success; a caller that needs to know uses
  // TryDecrypt.
  auto out = TryDecrypt(decryptString, decryptKey);
  if (!out) {
    logInfo("catch");
    return decryptString;
  }
  return *out;
}

}  // namespace ws
