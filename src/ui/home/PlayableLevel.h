#pragma once
// The level record to play for a level number. The profile's Level passes the end of the table
// once the last level is won; such a player goes on replaying the last level, so every screen
// that turns the profile's Level into a record or a scene goes through here.
#include <memory>

#include "core/Level.h"

namespace ws {

class PlayableLevel {
 public:
  // The highest level number of the table (0 for an empty table).
  static int Last();
  // `level` kept within 1 and Last().
  static int Number(int level);
  // The record of Number(level); nullptr only when the table has no such record.
  static std::shared_ptr<ws::Level> Record(int level);
};

}  // namespace ws
