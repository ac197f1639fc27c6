/*
 * Folds one career's attempts, in the order played, into running totals, and copies those totals
 * whenever a win reaches a milestone or ends the career.
 */
#include "app/CareerTotals.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

namespace ws {

CareerTotals CareerTotals::of(const std::string& skill, const std::vector<CareerAttempt>& attempts) {
  CareerTotals t;
  t.skill = skill;
  if (!attempts.empty()) t.career = attempts.front().career;
  for (const CareerAttempt& a : attempts) {
    // Counted before the win check, so lost hunts add to the hunts and time of each milestone.
    ++t.hunts;
    t.wallSeconds += a.wallSeconds;
    t.goldAtEnd = a.goldHeld;
    if (a.bought) t.purchases += fmt::format("{}{} at {}", t.purchases.empty() ? "" : ", ", a.bought, a.hunt.level);
    if (!a.hunt.won()) {
      if (a.lastOfCareer) t.stuckAt = a.hunt.level;
      continue;
    }
    t.lastWon = std::max(t.lastWon, a.hunt.level);
    // Reaching a level is winning the one before it; level 1 is where every career starts.
    for (int milestone : kMilestones)
      if (a.hunt.level + 1 == milestone) t.reached.push_back({milestone, t.hunts, t.wallSeconds});
    // The last attempt is either this win or a loss that sets stuckAt, never both.
    if (a.lastOfCareer) t.finished = Reached{a.hunt.level, t.hunts, t.wallSeconds};
  }
  return t;
}

std::optional<CareerTotals::Reached> CareerTotals::at(int level) const {
  for (const Reached& r : reached)
    if (r.level == level) return r;
  return std::nullopt;
}

}  // namespace ws
