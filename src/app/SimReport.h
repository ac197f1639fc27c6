#pragma once
// The simulator's report for a designer: the CSV, a chart of win rate, stars and gold per level
// (one line per skill) that opens in a browser, and a short summary that names where the win rate
// breaks the curve beyond its 95 % interval: a level much harder or easier than the levels around
// it, or a step that stays.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/CurveBreaks.h"
#include "app/LevelStats.h"

namespace ws {

class SimReport {
 public:
  struct Break {
    std::string skill;
    CurveBreaks::Break found;
  };

  static std::string csv(const std::vector<LevelStats>& rows);
  static std::string svg(const std::vector<LevelStats>& rows);
  static std::string markdown(const std::vector<LevelStats>& rows, const std::string& command);
  // Where each skill's curve breaks, the largest first.
  static std::vector<Break> breaks(const std::vector<LevelStats>& rows);
  // The breaks as the summary lists them.
  static std::string breaksText(const std::vector<Break>& found);
  // Writes each (name, text) into `folder`, made when missing; false (with `why`) when it cannot.
  static bool writeFiles(const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& files,
                         std::string* why);
  // Writes sim.csv, sim.svg and summary.md into `folder`; false (with `why`) when it cannot.
  static bool write(const std::filesystem::path& folder, const std::vector<LevelStats>& rows,
                    const std::string& command, std::string* why);
};

}  // namespace ws
