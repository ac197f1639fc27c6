#pragma once
// Keyboard keys by their place on the keyboard (W is where W is on a QWERTY layout).
#include <string>

namespace ws {

enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

class KeyNames {
 public:
  // "a", "space", "left shift", "up", "f11"...
  static std::string name(Key k);
  // Key::None for a name that is not a key.
  static Key fromName(const std::string& name);
};

}  // namespace ws
