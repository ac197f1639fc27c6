#pragma once
// One gold pack of the shop.
#include <cstdint>
#include <string>

namespace ws {

struct Shop {
  int32_t ID = 0;
  std::string name;
  float price = 0;
  int32_t Awared = 0;  // gold granted
};

}  // namespace ws
