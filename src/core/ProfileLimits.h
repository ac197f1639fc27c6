#pragma once
// What a stored profile may hold: the levels and weapons of the game's tables and the ranges of
// its counters. A profile read from disk is brought within these before anything plays it.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace ws {

struct ProfileLimits {
  static constexpr int32_t kStartingWeapon = 1000;
  static constexpr int32_t kMaxAttributeLevel = 15;
  static constexpr int32_t kMaxStars = 3;
  // Countdown is a date and time ("YYYY-MM-DD HH:MM:SS"); far longer text is not one.
  static constexpr size_t kMaxCountdownChars = 64;

  // Levels in the table; the profile's Level may be one past the last (every level won).
  int32_t levelCount = std::numeric_limits<int32_t>::max() - 1;
  // Weapon IDs of the table; empty when the table is not known (any weapon passes).
  std::vector<int32_t> weapons;

  // The loaded tables, else the game data read once for this, else limits without tables.
  static ProfileLimits FromTables();
  bool knowsWeapon(int32_t id) const;
};

}  // namespace ws
