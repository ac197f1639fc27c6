/*
 * Converts keys to lower-case names and back by arithmetic on the order of the Key enum, so a
 * change to that order must be matched here.
 */
#include "platform/input/Key.h"

#include <algorithm>
#include <cctype>

namespace ws {

namespace {
// Indexed by distance from Key::Space, so it needs one entry per key up to RightArrow, in enum
// order.
const char* const kSpecial[] = {"space", "return", "escape", "tab", "backspace", "left shift", "right shift",
                                "left ctrl", "right ctrl", "left alt", "right alt", "up", "down", "left", "right"};
}

std::string KeyNames::name(Key k) {
  int i = static_cast<int>(k);
  if (k >= Key::A && k <= Key::Z) return std::string(1, static_cast<char>('a' + i - static_cast<int>(Key::A)));
  if (k >= Key::Alpha0 && k <= Key::Alpha9) return std::string(1, static_cast<char>('0' + i - static_cast<int>(Key::Alpha0)));
  if (k >= Key::Space && k <= Key::RightArrow) return kSpecial[i - static_cast<int>(Key::Space)];
  if (k >= Key::F1 && k <= Key::F12) return "f" + std::to_string(i - static_cast<int>(Key::F1) + 1);
  return "none";
}

Key KeyNames::fromName(const std::string& text) {
  std::string n = text;
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF.
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Starts past None, so "none" matches nothing and also ends up as Key::None.
  for (int i = static_cast<int>(Key::A); i < static_cast<int>(Key::Count); ++i)
    if (name(static_cast<Key>(i)) == n) return static_cast<Key>(i);
  return Key::None;
}

}  // namespace ws
