/*
 * Condenses the attempts of one skill at one level into a single row of figures. The fields that
 * end up as means first serve as running sums, and each is then divided by its own base: attempts,
 * winners or careers. The text methods format the finished row, so a header and its row must keep
 * the same columns in the same order.
 */
#include "app/CareerLevel.h"

#include <set>

#include <spdlog/fmt/fmt.h>

namespace ws {

namespace {
// Writes "1005 x3 1007": a count shows only above one, and an empty map gives "-". The map's order
// keeps the ids ascending, so equal counts give equal text.
std::string countList(const std::map<int, int>& counts, const char* joiner) {
  std::string out;
  for (const auto& [id, n] : counts) out += fmt::format("{}{}{}", out.empty() ? "" : joiner, id, n > 1 ? fmt::format(" x{}", n) : "");
  return out.empty() ? "-" : out;
}
}  // namespace

CareerLevel CareerLevel::of(const std::string& skill, int level, const std::vector<CareerAttempt>& attempts) {
  CareerLevel s;
  s.skill = skill;
  s.level = level;
  // Sets, because a career that replays the level appears once per try but must count once.
  std::set<int> careers, winners;
  double wall = 0;
  for (const CareerAttempt& a : attempts) {
    careers.insert(a.career);
    ++s.attempts;
    const HuntResult& h = a.hunt;
    if (h.won()) {
      ++s.wins;
      winners.insert(a.career);
      // Career moves on after a win, so each winner adds its gold once, and the sum can be divided
      // by the number of winners.
      s.goldHeld += a.goldHeld;
    }
    if (!h.finished) ++s.unfinished;
    s.animals += h.animals;
    s.goldWon += h.goldWon;
    s.plainReward += h.reward;
    s.doubledShare += h.doubled ? 1 : 0;
    s.damageLevel += a.damageLevel;
    s.kills += h.kills;
    s.shots += h.shots;
    s.outOfAmmoRate += h.outOfAmmo ? 1 : 0;
    wall += a.wallSeconds;
    ++s.held[a.weapon];
    if (a.bought) ++s.bought[a.bought];
  }
  s.careers = static_cast<int>(careers.size());
  s.stuck = s.careers - static_cast<int>(winners.size());
  s.winRate = WinInterval::of(s.wins, s.attempts);
  // These sums run over all tries, lost ones included, so the two counters become shares between 0
  // and 1.
  if (s.attempts > 0)
    for (double* v : {&s.animals, &s.goldWon, &s.plainReward, &s.doubledShare, &s.damageLevel, &s.outOfAmmoRate})
      *v /= s.attempts;
  if (!winners.empty()) s.goldHeld /= static_cast<double>(winners.size());
  // Divided by careers, not tries: one career with tries of 60 s and 90 s gives 150 s.
  if (s.careers > 0) s.wallSeconds = wall / s.careers;
  // Taken from the totals, so shots in hunts without a kill still count: 30 shots and 12 kills
  // give 2.5.
  s.shotsPerKill = s.kills > 0 ? static_cast<double>(s.shots) / s.kills : 0;
  return s;
}

std::string CareerLevel::heldText() const { return countList(held, " "); }
std::string CareerLevel::boughtText() const { return countList(bought, " "); }

// shotsPerKill is 0 both without shots and without kills, so the words tell the two apart.
std::string CareerLevel::shotsText() const {
  if (shots == 0) return "never fired";
  if (kills == 0) return "no kill";
  return fmt::format("{:.2f}", shotsPerKill);
}

std::string CareerLevel::csvHeader() {
  return "skill,level,careers,attempts,wins,win_rate,win_low,win_high,animals,gold_won_with_doubling,"
         "reward_without_doubling,doubled_share,gold_held,damage_level,shots_per_kill,out_of_ammo_rate,"
         "wall_seconds,stuck,weapons_held,bought";
}

// The shots_per_kill column can hold words instead of a number, and the weapon lists are joined by
// spaces so that they add no commas.
std::string CareerLevel::csvRow() const {
  return fmt::format("{},{},{},{},{},{:.4f},{:.4f},{:.4f},{:.2f},{:.1f},{:.1f},{:.4f},{:.1f},{:.2f},{},{:.4f},{:.1f},{},{},{}",
                     skill, level, careers, attempts, wins, winRate.rate, winRate.low, winRate.high, animals, goldWon,
                     plainReward, doubledShare, goldHeld, damageLevel, shotsText(), outOfAmmoRate, wallSeconds, stuck,
                     heldText(), boughtText());
}

std::string CareerLevel::tableHeader() {
  return fmt::format("{:>5} {:>5} {:>5} {:>15} {:>7} {:>8} {:>8} {:>8} {:>4} {:>11} {:>5} {:>7}  {}", "level", "tries",
                     "wins", "win (95%)", "animals", "gold+2x", "gold", "held", "dmg", "shots/kill", "ammo", "minutes",
                     "weapons held / bought");
}

std::string CareerLevel::tableRow() const {
  auto pct = [](double v) { return fmt::format("{:.0f}%", v * 100); };
  std::string row = fmt::format(
      "{:>5} {:>5} {:>5} {:>15} {:>7.1f} {:>8.0f} {:>8.0f} {:>8.0f} {:>4.1f} {:>11} {:>5} {:>7.1f}  {}", level, attempts,
      wins, fmt::format("{} {}-{}", pct(winRate.rate), pct(winRate.low), pct(winRate.high)), animals, goldWon,
      plainReward, goldHeld, damageLevel, shotsText(), pct(outOfAmmoRate), wallSeconds / 60, heldText());
  // The notes follow the last column, so they can be left out without shifting the others.
  if (!bought.empty()) row += " / bought " + boughtText();
  if (stuck > 0) row += fmt::format("  ({} never won it)", stuck);
  if (unfinished > 0) row += fmt::format("  ({} hunts the bot did not finish)", unfinished);
  return row;
}

}  // namespace ws
