#pragma once
// Tuning switches of the hunt, built at every start and never saved.
#include <cstdint>

namespace ws {

struct HuntTuning {
  bool ISFlee = true;       // herds bolt when one of them is shot
  int32_t FleeLevel = 10;   // from this player level on
  int32_t DifficultyLevel = 30;
  int32_t InsertOpenLevel = 0;
  int32_t SettlementopeningLevel = 5;
};

}  // namespace ws
