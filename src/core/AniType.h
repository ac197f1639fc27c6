#pragma once
#include <cstdint>

namespace ws {

// The kind of an animal's animation state.
enum class AniType : int32_t { Idle = 0, Walk = 1, Run = 2, Attack = 3, One = 4 };

}  // namespace ws
