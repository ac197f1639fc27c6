#pragma once
// The figures of one level at one skill, summed up from its hunts, and their forms as a table
// row and a CSV row. Every figure is written with a fixed number of decimals, so the same hunts
// always give the same text.
#include <array>
#include <string>
#include <vector>

#include "app/HuntResult.h"

namespace ws {

struct LevelStats {
  std::string skill;
  int level = 0;
  int hunts = 0;
  double animals = 0;
  double target = 0;
  double winRate = 0;
  double scorePerTarget = 0;
  std::array<double, 4> starShares{};  // of 0, 1, 2 and 3 stars
  double gold = 0;  // won, the doubling offer included where it was taken
  double shotsPerKill = 0;  // 0 when nothing was killed
  double hitsPerKill = 0;
  double huntSeconds = 0;
  double outOfAmmoRate = 0;
  int stuck = 0;  // hunts the bot did not finish
  int shots = 0;  // fired over all its hunts
  int kills = 0;

  // The shots a kill took, or in words why there is no such figure.
  std::string shotsText() const;

  static LevelStats of(const std::string& skill, int level, const std::vector<HuntResult>& hunts);

  static std::string csvHeader();
  std::string csvRow() const;
  static std::string tableHeader();
  std::string tableRow() const;
};

}  // namespace ws
