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
  // The bullet's flight in a Realistic hunt; optional in the table (0: it flies straight).
  float muzzleVelocity = 0;        // metres a second leaving the muzzle
  float ballisticCoefficient = 0;  // G1, lb/in²; 0: no air drag
};

}  // namespace ws
