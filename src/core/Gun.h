#pragma once
// One weapon of the weapon table.
#include <cstdint>
#include <string>

namespace ws {

struct Gun {
  int32_t ID = 0;  // 1000 is the starting weapon
  std::string name;
  int32_t damage = 0;  // one hit, before the damage attribute
  int32_t bullet = 0;  // magazine size
  int32_t gold = 0;    // price
  std::string Name_id;  // display name
};

}  // namespace ws
