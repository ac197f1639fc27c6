/*
 * Turns per-level simulation rows into a CSV table, an SVG chart and a Markdown summary, and
 * writes them into one folder. Rows of different skills arrive in one flat list, so the chart, the
 * summary and the search for breaks each filter it by skill, taking skills in the order they first
 * appear. The chart's bands and the breaks both start from win counts recovered by the same
 * helper, so they rest on the same numbers. Nothing is kept between calls, and a failed write
 * comes back as false with an optional message.
 */
#include "app/SimReport.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <spdlog/fmt/fmt.h>

#include "app/SvgChart.h"
#include "platform/core/Files.h"

namespace ws {

namespace {

// Keeps the order of first appearance instead of sorting; that order also decides each skill's
// colour and legend place in the chart.
std::vector<std::string> skillsOf(const std::vector<LevelStats>& rows) {
  std::vector<std::string> skills;
  for (const LevelStats& r : rows)
    if (std::find(skills.begin(), skills.end(), r.skill) == skills.end()) skills.push_back(r.skill);
  return skills;
}

double meanStars(const LevelStats& r) { return r.starShares[1] + 2 * r.starShares[2] + 3 * r.starShares[3]; }

// A level's wins as a point of its skill's curve.
CurveBreaks::Point pointOf(const LevelStats& r) { return {r.level, std::round(r.winRate * r.hunts), static_cast<double>(r.hunts)}; }

}  // namespace

std::string SimReport::csv(const std::vector<LevelStats>& rows) {
  std::string out = LevelStats::csvHeader() + "\n";
  for (const LevelStats& r : rows) out += r.csvRow() + "\n";
  return out;
}

std::vector<SimReport::Break> SimReport::breaks(const std::vector<LevelStats>& rows) {
  std::vector<Break> found;
  for (const std::string& skill : skillsOf(rows)) {
    std::vector<CurveBreaks::Point> curve;
    for (const LevelStats& r : rows)
      if (r.skill == skill) curve.push_back(pointOf(r));
    // Each curve holds a single skill's points, in row order; nothing here sorts them by level.
    for (const CurveBreaks::Break& b : CurveBreaks::of(curve)) found.push_back({skill, b});
  }
  // The stable sort leaves breaks of equal size in the order of their skills.
  std::stable_sort(found.begin(), found.end(), [](const Break& a, const Break& b) { return a.found.size() > b.found.size(); });
  return found;
}

std::string SimReport::svg(const std::vector<LevelStats>& rows) {
  // Without rows the chart still gets a valid range, level 1 to 1.
  int lo = rows.empty() ? 1 : rows.front().level, hi = lo;
  // Starting at 1 keeps the gold axis above zero when no level paid anything.
  double maxGold = 1;
  for (const LevelStats& r : rows) {
    lo = std::min(lo, r.level);
    hi = std::max(hi, r.level);
    maxGold = std::max(maxGold, r.gold);
  }
  maxGold = SvgChart::roundedUp(maxGold);
  SvgChart chart(fmt::format("Wildscope balance: levels {} to {}", lo, hi), lo, hi);
  const auto percent = [](double v) { return fmt::format("{:.0f}%", v * 100); };
  SvgChart::Panel win{"Win rate (shaded: its 95% interval)", 1, percent, {}};
  SvgChart::Panel stars{"Mean stars", 3, [](double v) { return fmt::format("{:.1f}", v); }, {}};
  SvgChart::Panel gold{"Mean gold won (the doubling offer included)", maxGold, [](double v) { return fmt::format("{:.0f}", v); }, {}};
  for (const std::string& skill : skillsOf(rows)) {
    SvgChart::Series w{skill, {}, true}, st{skill, {}, false}, g{skill, {}, false};
    for (const LevelStats& r : rows) {
      if (r.skill != skill) continue;
      // Rounding brings the rate back to a whole count: 0.35 of 20 hunts is 7 wins, even if the
      // product is a hair off.
      const CurveBreaks::Point pt = pointOf(r);
      const WinInterval i = WinInterval::of(pt.wins, pt.hunts);
      w.points.push_back({double(r.level), r.winRate, i.low, i.high});
      st.points.push_back({double(r.level), meanStars(r), meanStars(r), meanStars(r)});
      g.points.push_back({double(r.level), r.gold, r.gold, r.gold});
    }
    // The three panels receive the skills in the same order. Colours go by position and the legend
    // reads the first panel alone, so a different order would mislabel lines.
    win.series.push_back(w);
    stars.series.push_back(st);
    gold.series.push_back(g);
  }
  chart.add(win);
  chart.add(stars);
  chart.add(gold);
  return chart.text();
}

std::string SimReport::breaksText(const std::vector<Break>& found) {
  if (found.empty())
    return fmt::format("No level's win rate, nor any step of {} levels, is off the curve beyond its 95% interval "
                       "(spikes against the {} levels on each side).\n",
                       CurveBreaks::kStepWidth, CurveBreaks::kNeighbours);
  std::string out = fmt::format("Spikes (a level against the {} levels on each side) and cliffs (the {} levels from a "
                                "step on against the {} before it) whose 95% intervals stay apart, the largest first:\n\n",
                                CurveBreaks::kNeighbours, CurveBreaks::kStepWidth, CurveBreaks::kStepWidth);
  for (const Break& b : found) out += fmt::format("- {}: {}\n", b.skill, b.found.describe());
  return out;
}

std::string SimReport::markdown(const std::vector<LevelStats>& rows, const std::string& command) {
  std::string out = "# Wildscope balance report\n\n";
  out += fmt::format("Made by `{}`.\n\n", command);
  const std::vector<std::string> skills = skillsOf(rows);
  for (const std::string& skill : skills) {
    int hunts = 0, levels = 0, stuck = 0;
    double wins = 0;
    for (const LevelStats& r : rows)
      if (r.skill == skill) {
        hunts += r.hunts;
        ++levels;
        stuck += r.stuck;
        // Each level weighs by its hunts: 10 hunts at 100% and 30 at 60% make 28 wins of 40, so
        // 70% overall, not the plain mean of 80%.
        wins += r.winRate * r.hunts;
      }
    out += fmt::format("- {}: {} levels, {} hunts, {:.0f}% won overall{}.\n", skill, levels, hunts,
                       hunts ? 100 * wins / hunts : 0, stuck ? fmt::format(", {} hunts not finished by the bot", stuck) : "");
  }
  out += "\n## Levels off the curve\n\n";
  out += breaksText(breaks(rows));
  out += "\nThe figures of every level are in `sim.csv`; the chart is `sim.svg`.\n";
  return out;
}

bool SimReport::writeFiles(const std::filesystem::path& folder,
                           const std::vector<std::pair<std::string, std::string>>& files, std::string* why) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The error code is tested, not the return value, because create_directories also returns false
  // for a folder that already exists.
  if (ec) {
    if (why) *why = folder.string() + ": the folder cannot be made: " + ec.message();
    return false;
  }
  for (const auto& [name, text] : files) {
    std::string error;
    // The first failure ends the loop; files written before it stay in the folder.
    if (!Files::writeAtomic(folder / name, text, &error)) {
      if (why) *why = (folder / name).string() + ": " + error;
      return false;
    }
  }
  return true;
}

bool SimReport::write(const std::filesystem::path& folder, const std::vector<LevelStats>& rows,
                      const std::string& command, std::string* why) {
  // All three texts are built before the first file is written.
  return writeFiles(folder, {{"sim.csv", csv(rows)}, {"sim.svg", svg(rows)}, {"summary.md", markdown(rows, command)}}, why);
}

}  // namespace ws
