#pragma once
// The level on which a new animal kind first appears; derived from the animal table at start.
#include <cstdint>
#include <string>

namespace ws {

struct LevelLockData {
  int32_t levelId = 0;
  int32_t npcId = 0;
  std::string npcicon;
};

}  // namespace ws
