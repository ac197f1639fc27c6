#pragma once
// The id of a parameter or state name: computed once from the name, then used in place of it.
#include <string_view>

namespace ws {

// CRC-32 of the name's bytes, as a signed 32-bit id.
int animatorHash(std::string_view name);

}  // namespace ws
