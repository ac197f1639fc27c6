#pragma once
// What a finished hunt comes to, decided once when it ends: whether the level is won, the gold it
// pays, its stars, and the progress the profile keeps (the next level unlocked, the level's best
// stars). The result panel shows it; one judgement decides both the reward and the reveal.
#include <cstdint>

#include "core/PlayerInfo.h"

namespace ws {

class LevelSettlement {
 public:
  // The hunt as it ended.
  struct Hunt {
    int32_t level = 1;      // the number of the level played
    int32_t score = 0;
    int32_t target = 0;     // the level's target score
    int32_t killGold = 0;   // gold collected from kills
    int32_t levelGold = 0;  // the level's base reward
  };

  int32_t level = 1;  // the level settled
  bool won = false;
  bool highBanner = false;   // won at 90 % of the target or more: no star flies in the reveal
  int32_t reward = 0;
  int32_t stars = 0;         // 1 to 3 when won, else 0
  bool unlocksNext = false;  // the highest unlocked level was won

  // Settles `hunt` for a player whose profile is `profile` (its gold-reward level and its
  // highest unlocked level).
  static LevelSettlement Settle(const Hunt& hunt, const PlayerInfo& profile);
  // Writes the progress into `profile`: the next level unlocked, the level's best stars (never
  // lowered). A lost level changes nothing.
  void ApplyTo(PlayerInfo& profile) const;

  // Whether a score wins the level (strictly above half the target).
  static bool Won(int32_t score, int32_t target);
  // The gold reward: kill gold plus, when `success`, the base gold raised by 5 % per gold level.
  static int32_t Reward(int32_t killGold, int32_t baseGold, int32_t goldLevel, bool success);
  // Stars of a won level: 3 above 90 % of the target, 2 above 70 %, else 1.
  static int32_t Stars(int32_t score, int32_t target);
};

}  // namespace ws
