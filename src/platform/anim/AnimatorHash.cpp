/*
 * Folds a name into an id one byte at a time through a 256-entry table built at compile time, so
 * letter case counts.
 */
#include "platform/anim/AnimatorHash.h"

#include <array>
#include <cstdint>

namespace ws {

namespace {

constexpr std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

}  // namespace

int animatorHash(std::string_view name) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char ch : name) c = kCrcTable[(c ^ ch) & 0xFFu] ^ (c >> 8);
  // An id whose top bit is set comes out negative.
  return static_cast<int>(c ^ 0xFFFFFFFFu);
}

}  // namespace ws
