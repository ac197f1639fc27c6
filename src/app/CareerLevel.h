#pragma once
// The figures of one level over every career of one skill that hunted it: attempts and wins with
// their 95 % interval, gold won (the doubling offer included, and without it), gold held once the
// level was won, the weapons held and bought, and the wall time players spent on it. Every figure
// has a fixed number of decimals, so the same careers always give the same text.
#include <map>
#include <string>
#include <vector>

#include "app/CareerAttempt.h"
#include "app/WinInterval.h"

namespace ws {

struct CareerLevel {
  std::string skill;
  int level = 0;
  int careers = 0;   // that hunted it
  int attempts = 0;
  int wins = 0;
  WinInterval winRate;
  double animals = 0;
  double goldWon = 0;      // mean per hunt, the doubling offer included where it was taken
  double plainReward = 0;  // mean per hunt of what the result panel paid before any doubling
  double doubledShare = 0;  // of the hunts whose gold was doubled
  double goldHeld = 0;      // mean over the careers that won it, after buying and upgrading
  double damageLevel = 0;   // mean over its hunts
  double shotsPerKill = 0;  // 0: never fired
  int kills = 0;
  int shots = 0;
  double outOfAmmoRate = 0;
  double wallSeconds = 0;  // mean per career, every attempt and upgrade included
  int stuck = 0;           // careers that never won it
  int unfinished = 0;      // hunts the bot could not finish (each one a try not won)
  std::map<int, int> held;    // weapon: hunts with it
  std::map<int, int> bought;  // weapon: careers that bought it after a hunt of this level

  static CareerLevel of(const std::string& skill, int level, const std::vector<CareerAttempt>& attempts);

  // "1005 ×3" lists, and the shots figure in words where it has none.
  std::string heldText() const;
  std::string boughtText() const;
  std::string shotsText() const;

  static std::string csvHeader();
  std::string csvRow() const;
  static std::string tableHeader();
  std::string tableRow() const;
};

}  // namespace ws
