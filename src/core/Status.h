#pragma once
#include <cstdint>

namespace ws {

// Whether an animal's animation state is running.
enum class Status : int32_t { Close = 0, Active = 1, End = 2 };

}  // namespace ws
