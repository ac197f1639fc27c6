#pragma once
// The simulator's report for a designer: the CSV, a chart of win rate, stars and gold per level
// (one line per skill) that opens in a browser, and a short summary that names the levels whose
// win rate breaks the curve: much harder or easier than the levels around them.
#include <filesystem>
#include <string>
#include <vector>

#include "app/LevelStats.h"

namespace ws {

class SimReport {
 public:
  // How far (as a share of hunts) a level's win rate may stray from its neighbours' before it
  // is named.
  static constexpr double kBreak = 0.2;
  // Levels on each side whose win rates make a level's neighbourhood.
  static constexpr int kNeighbours = 3;

  struct Break {
    std::string skill;
    int level = 0;
    double winRate = 0;
    double neighbours = 0;  // the median win rate around it
  };

  static std::string csv(const std::vector<LevelStats>& rows);
  static std::string svg(const std::vector<LevelStats>& rows);
  static std::string markdown(const std::vector<LevelStats>& rows, const std::string& command);
  // Levels off the curve, the furthest first.
  static std::vector<Break> breaks(const std::vector<LevelStats>& rows);
  // Writes sim.csv, sim.svg and summary.md into `folder`; false (with `why`) when it cannot.
  static bool write(const std::filesystem::path& folder, const std::vector<LevelStats>& rows,
                    const std::string& command, std::string* why);
};

}  // namespace ws
