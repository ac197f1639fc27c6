#pragma once
// One career from end to end: how far it got, the hunts and the wall time it took to reach level
// 10 and level 50 and to win its last level, where it got stuck if it did, what it bought where, and the
// gold it ended with. The spread of these over the careers of one skill is what a designer reads.
#include <optional>
#include <string>
#include <vector>

#include "app/CareerAttempt.h"

namespace ws {

struct CareerTotals {
  // The levels whose reaching is reported, besides the last one.
  static constexpr int kMilestones[] = {10, 50};

  struct Reached {
    int level = 0;
    int hunts = 0;
    double wallSeconds = 0;
  };

  std::string skill;
  int career = 0;
  int lastWon = 0;   // the highest level won
  int stuckAt = 0;   // the level it never won, or 0
  int hunts = 0;
  double wallSeconds = 0;
  int goldAtEnd = 0;
  std::vector<Reached> reached;     // each milestone it unlocked (by winning the level before)
  std::optional<Reached> finished;  // its last level won, when the career got through
  std::string purchases;         // "1001 at 5, 1005 at 12"

  // `attempts` are one career's, in the order played.
  static CareerTotals of(const std::string& skill, const std::vector<CareerAttempt>& attempts);
  // The milestone `level`, when reached.
  std::optional<Reached> at(int level) const;
};

}  // namespace ws
