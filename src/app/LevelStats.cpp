/*
 * Adds up a list of hunts, turns the sums into means per hunt, and formats the result in two ways.
 * The arithmetic is done in of(); the row methods format the fields it filled, so each header must
 * keep its row's column order and, in the table, its widths.
 */
#include "app/LevelStats.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

namespace ws {

LevelStats LevelStats::of(const std::string& skill, int level, const std::vector<HuntResult>& hunts) {
  LevelStats s;
  s.skill = skill;
  s.level = level;
  s.hunts = static_cast<int>(hunts.size());
  // With no hunts every figure stays 0, and the divisions by n below are never reached.
  if (hunts.empty()) return s;
  double shots = 0, hits = 0, kills = 0;
  for (const HuntResult& h : hunts) {
    s.animals += h.animals;
    s.target += h.target;
    s.winRate += h.won() ? 1 : 0;
    // A hunt without a positive target adds 0 but still counts in the mean: 50 of 100 and 30 of 0
    // give (0.5 + 0) / 2 = 0.25.
    s.scorePerTarget += h.target > 0 ? static_cast<double>(h.score) / h.target : 0;
    // An unfinished hunt counts as 0 stars, and the clamp keeps the index inside the four shares.
    // Each hunt lands in one share, so they add up to 1 after the division.
    s.starShares[static_cast<size_t>(std::clamp(h.finished ? h.stars : 0, 0, 3))] += 1;
    s.gold += h.goldWon;
    s.huntSeconds += h.huntSeconds;
    s.outOfAmmoRate += h.outOfAmmo ? 1 : 0;
    s.stuck += h.finished ? 0 : 1;
    shots += h.shots;
    hits += h.hits;
    kills += h.kills;
  }
  const double n = static_cast<double>(hunts.size());
  // stuck is not in this list: it stays a count.
  for (double* v : {&s.animals, &s.target, &s.winRate, &s.scorePerTarget, &s.gold, &s.huntSeconds, &s.outOfAmmoRate})
    *v /= n;
  for (double& share : s.starShares) share /= n;
  s.shots = static_cast<int>(shots);
  s.kills = static_cast<int>(kills);
  // A ratio of totals, not a mean of ratios: 10 shots for 1 kill and 2 shots for 2 kills give 12 /
  // 3 = 4, not 5.5.
  s.shotsPerKill = kills > 0 ? shots / kills : 0;
  s.hitsPerKill = kills > 0 ? hits / kills : 0;
  return s;
}

std::string LevelStats::csvHeader() {
  return "skill,level,hunts,animals,target_score,win_rate,score_per_target,stars_0,stars_1,stars_2,stars_3,"
         "gold_won,shots_per_kill,hits_per_kill,hunt_seconds,out_of_ammo_rate,stuck";
}

std::string LevelStats::csvRow() const {
  return fmt::format("{},{},{},{:.2f},{:.1f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.4f},{:.1f},{:.3f},{:.3f},{:.2f},{:.4f},{}",
                     skill, level, hunts, animals, target, winRate, scorePerTarget, starShares[0], starShares[1],
                     starShares[2], starShares[3], gold, shotsPerKill, hitsPerKill, huntSeconds, outOfAmmoRate, stuck);
}

std::string LevelStats::shotsText() const {
  if (shots == 0) return "never fired";
  if (kills == 0) return "no kill";
  return fmt::format("{:.2f}", shotsPerKill);
}

std::string LevelStats::tableHeader() {
  return fmt::format("{:>5} {:>7} {:>6} {:>5} {:>6} {:>4} {:>4} {:>4} {:>4} {:>7} {:>11} {:>6} {:>7} {:>5}", "level",
                     "animals", "target", "win", "score", "0*", "1*", "2*", "3*", "gold+2x", "shots/kill", "hits",
                     "seconds", "ammo");
}

std::string LevelStats::tableRow() const {
  // A share of 1 gives "100%", which just fills a star column.
  auto pct = [](double v) { return fmt::format("{:.0f}%", v * 100); };
  std::string row = fmt::format("{:>5} {:>7.1f} {:>6.0f} {:>5} {:>6.2f} {:>4} {:>4} {:>4} {:>4} {:>7.1f} {:>11} {:>6} {:>7.1f} {:>5}",
                                level, animals, target, pct(winRate), scorePerTarget, pct(starShares[0]),
                                pct(starShares[1]), pct(starShares[2]), pct(starShares[3]), gold, shotsText(),
                                kills > 0 ? fmt::format("{:.2f}", hitsPerKill) : "-", huntSeconds, pct(outOfAmmoRate));
  if (stuck > 0) row += fmt::format("  ({} stuck)", stuck);
  return row;
}

}  // namespace ws
