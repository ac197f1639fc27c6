#pragma once
// The local time as files made by the game name it: "20240309-070500".
#include <string>

namespace ws {

std::string timeStamp();

}  // namespace ws
