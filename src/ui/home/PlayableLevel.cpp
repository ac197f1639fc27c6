/*
 * Keeps any level number inside the level table, from a scan for its highest ID.
 */
#include "ui/home/PlayableLevel.h"

#include <algorithm>

#include "core/GameTables.h"

namespace ws {

int PlayableLevel::Last() {
  int last = 0;
  for (const auto& l : GameTables::levels) last = std::max(last, l->ID);
  return last;
}

int PlayableLevel::Number(int level) {
  int last = Last();
  // With an empty table, clamp would get bounds 1 and 0, which is undefined.
  if (last < 1) return level;
  return std::clamp(level, 1, last);
}

std::shared_ptr<ws::Level> PlayableLevel::Record(int level) { return GameTables::FindLevel(Number(level)); }

}  // namespace ws
