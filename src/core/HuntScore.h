#pragma once
// What the hunt's score line shows, carried by GameDataReset: the score, the level's target
// and the gold won in this hunt so far.
#include <cstdint>

namespace ws {

struct HuntScore {
  int32_t score = 0;
  int32_t target = 0;
  int32_t gold = 0;
};

}  // namespace ws
