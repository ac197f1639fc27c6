#pragma once
// The career simulator's report for a designer: the per-level CSV, one CSV row per career, a chart
// (win rate with its 95 % band, gold held, minutes spent and the damage upgrade over the levels,
// one line per skill) and a summary: the milestones of every career and their spread over the
// careers of each skill, the levels below the win rate a player should meet, and where the curve
// breaks beyond its interval.
#include <filesystem>
#include <string>
#include <vector>

#include "app/CareerLevel.h"
#include "app/CareerTotals.h"

namespace ws {

class CareerReport {
 public:
  // The win rate below which a level is named as a wall for the player who meets it.
  static constexpr double kLowestWinRate = 0.4;

  static std::string csv(const std::vector<CareerLevel>& levels);
  static std::string careersCsv(const std::vector<CareerTotals>& careers);
  static std::string svg(const std::vector<CareerLevel>& levels);
  static std::string markdown(const std::vector<CareerLevel>& levels, const std::vector<CareerTotals>& careers,
                              const std::string& command);
  // One row per career: where it got, hunts and time to each milestone, purchases.
  static std::string careerTable(const std::vector<CareerTotals>& careers);
  // Per skill: the median, least and most hunts and hours to each milestone.
  static std::string spreadTable(const std::vector<CareerTotals>& careers);
  // Writes career.csv, careers.csv, career.svg and summary.md into `folder`.
  static bool write(const std::filesystem::path& folder, const std::vector<CareerLevel>& levels,
                    const std::vector<CareerTotals>& careers, const std::string& command, std::string* why);
};

}  // namespace ws
