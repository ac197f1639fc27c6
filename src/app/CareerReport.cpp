/*
 * Turns the results of simulated careers into text: CSV, plain tables, an SVG chart and a Markdown
 * summary. The per-level rows feed the chart, the list of hard levels and the search for breaks,
 * while the per-career totals feed the two career tables. Both inputs are grouped by skill in the
 * order the skills first appear. The functions share no state and build strings; only the last one
 * hands them on for writing, once every text is complete.
 */
#include "app/CareerReport.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "app/CurveBreaks.h"
#include "app/SimReport.h"
#include "app/SvgChart.h"

namespace ws {

namespace {

// Lists each skill once, in the order of its first row, so tables and chart lines follow the input
// and not the alphabet. It serves both row types because it needs nothing but a `skill` member.
template <class Row>
std::vector<std::string> skillsOf(const std::vector<Row>& rows) {
  std::vector<std::string> skills;
  for (const Row& r : rows)
    if (std::find(skills.begin(), skills.end(), r.skill) == skills.end()) skills.push_back(r.skill);
  return skills;
}

std::string hours(double seconds) { return fmt::format("{:.1f} h", seconds / 3600); }

std::string reachedText(const std::optional<CareerTotals::Reached>& r) {
  return r ? fmt::format("{} hunts, {}", r->hunts, hours(r->wallSeconds)) : "not reached";
}

// The milestones reported: each fixed one, then the last level won.
std::vector<std::pair<std::string, std::optional<CareerTotals::Reached>>> milestonesOf(const CareerTotals& t) {
  std::vector<std::pair<std::string, std::optional<CareerTotals::Reached>>> out;
  // An unreached milestone still gets an entry, holding nullopt, so every career yields the same
  // names at the same indexes; spreadTable relies on that when it reads entry m of each career.
  for (int level : CareerTotals::kMilestones) out.push_back({fmt::format("to level {}", level), t.at(level)});
  out.push_back({"through the last level", t.finished});
  return out;
}

// Sorts its own copy and takes the element at size / 2, so an even count gives the upper of the
// two middle values: 10, 20, 30, 40 reports 30 (from 10 to 40). `careers` is the full number of
// careers; when fewer values came in, the text says so, as in "3 of 5 careers".
std::string spreadOf(std::vector<double> values, int careers, const std::function<std::string(double)>& text) {
  if (values.empty()) return "none reached it";
  std::sort(values.begin(), values.end());
  std::string out = fmt::format("{} (from {} to {})", text(values[values.size() / 2]), text(values.front()), text(values.back()));
  if (static_cast<int>(values.size()) < careers) out += fmt::format(", {} of {} careers", values.size(), careers);
  return out;
}

}  // namespace

std::string CareerReport::csv(const std::vector<CareerLevel>& levels) {
  std::string out = CareerLevel::csvHeader() + "\n";
  for (const CareerLevel& r : levels) out += r.csvRow() + "\n";
  return out;
}

std::string CareerReport::careersCsv(const std::vector<CareerTotals>& careers) {
  // The columns for levels 10 and 50 are written out here and in the row below, so a change to
  // CareerTotals::kMilestones does not reach them, and at() finds only levels listed there.
  std::string out = "skill,career,last_won,stuck_at,hunts,wall_hours,gold_at_end,hunts_to_10,hours_to_10,hunts_to_50,"
                    "hours_to_50,purchases\n";
  for (const CareerTotals& t : careers) {
    // An unreached milestone leaves its cell empty, which keeps the columns in place and cannot be
    // read as zero hunts.
    auto hunts = [](const std::optional<CareerTotals::Reached>& r) { return r ? std::to_string(r->hunts) : ""; };
    auto hrs = [](const std::optional<CareerTotals::Reached>& r) { return r ? fmt::format("{:.2f}", r->wallSeconds / 3600) : ""; };
    // The purchases are quoted because the list holds commas itself, which would otherwise split
    // it over several columns.
    out += fmt::format("{},{},{},{},{},{:.2f},{},{},{},{},{},\"{}\"\n", t.skill, t.career + 1, t.lastWon, t.stuckAt,
                       t.hunts, t.wallSeconds / 3600, t.goldAtEnd, hunts(t.at(10)), hrs(t.at(10)), hunts(t.at(50)),
                       hrs(t.at(50)), t.purchases);
  }
  return out;
}

std::string CareerReport::careerTable(const std::vector<CareerTotals>& careers) {
  std::string out = "Each career:\n";
  for (const CareerTotals& t : careers) {
    // A stuckAt of 0 means the career did not end on a loss, so the phrase is left out.
    out += fmt::format("  {} #{}: won up to level {}{}; {} hunts, {} played; {} gold at the end", t.skill, t.career + 1,
                       t.lastWon, t.stuckAt ? fmt::format(", stuck at level {}", t.stuckAt) : "", t.hunts,
                       hours(t.wallSeconds), t.goldAtEnd);
    for (const auto& [name, r] : milestonesOf(t)) out += fmt::format("; {}: {}", name, reachedText(r));
    out += fmt::format("; bought {}\n", t.purchases.empty() ? "nothing" : t.purchases);
  }
  return out;
}

std::string CareerReport::spreadTable(const std::vector<CareerTotals>& careers) {
  std::string out = "Across the careers of each skill (median, least to most):\n";
  for (const std::string& skill : skillsOf(careers)) {
    // Pointers into `careers`, used within this call only. The list is never empty, since the
    // skill came from one of those rows, so front() below is allowed.
    std::vector<const CareerTotals*> mine;
    for (const CareerTotals& t : careers)
      if (t.skill == skill) mine.push_back(&t);
    const int n = static_cast<int>(mine.size());
    out += fmt::format("  {}:\n", skill);
    for (size_t m = 0; m < milestonesOf(*mine.front()).size(); ++m) {
      std::vector<double> hunts, seconds;
      // Careers that missed the milestone are left out, so the median covers those that got there;
      // spreadOf gets the full count n to show how many that was.
      for (const CareerTotals* t : mine)
        if (const std::optional<CareerTotals::Reached> r = milestonesOf(*t)[m].second) {
          hunts.push_back(r->hunts);
          seconds.push_back(r->wallSeconds);
        }
      const std::string name = milestonesOf(*mine.front())[m].first;
      if (hunts.empty()) {
        out += fmt::format("    {}: no career got there\n", name);
        continue;
      }
      out += fmt::format("    {}: {}; {}\n", name,
                         spreadOf(hunts, n, [](double v) { return fmt::format("{:.0f} hunts", v); }),
                         spreadOf(seconds, n, [](double v) { return hours(v); }));
    }
    std::vector<double> gold, last;
    for (const CareerTotals* t : mine) {
      gold.push_back(t->goldAtEnd);
      last.push_back(t->lastWon);
    }
    out += fmt::format("    last level won: {}; gold at the end: {}\n",
                       spreadOf(last, n, [](double v) { return fmt::format("{:.0f}", v); }),
                       spreadOf(gold, n, [](double v) { return fmt::format("{:.0f}", v); }));
  }
  return out;
}

std::string CareerReport::svg(const std::vector<CareerLevel>& levels) {
  int lo = levels.empty() ? 1 : levels.front().level, hi = lo;
  // Starting at 1 keeps both scales above zero when there are no rows or every value is 0.
  double maxGold = 1, maxMinutes = 1;
  for (const CareerLevel& r : levels) {
    lo = std::min(lo, r.level);
    hi = std::max(hi, r.level);
    maxGold = std::max(maxGold, r.goldHeld);
    maxMinutes = std::max(maxMinutes, r.wallSeconds / 60);
  }
  maxGold = SvgChart::roundedUp(maxGold);
  maxMinutes = SvgChart::roundedUp(maxMinutes);
  SvgChart chart(fmt::format("Wildscope careers: levels {} to {}", lo, hi), lo, hi);
  const auto number = [](double v) { return fmt::format("{:.0f}", v); };
  SvgChart::Panel win{"Win rate of the hunts at each level (shaded: its 95% interval)", 1,
                      [](double v) { return fmt::format("{:.0f}%", v * 100); }, {}};
  SvgChart::Panel gold{"Gold held once the level is won", maxGold, number, {}};
  SvgChart::Panel minutes{"Minutes a player spends on the level, every attempt included", maxMinutes, number, {}};
  // The scale ends at a fixed 15, the same value as CareerPolicy::kMostUpgrade but not tied to it.
  SvgChart::Panel damage{"Damage upgrade held", 15, number, {}};
  for (const std::string& skill : skillsOf(levels)) {
    SvgChart::Series w{skill, {}, true}, g{skill, {}, false}, m{skill, {}, false}, d{skill, {}, false};
    for (const CareerLevel& r : levels) {
      if (r.skill != skill) continue;
      const double level = r.level;
      w.points.push_back({level, r.winRate.rate, r.winRate.low, r.winRate.high});
      // Only the win rate has a real interval; this series and the next two repeat the value as
      // low and high.
      g.points.push_back({level, r.goldHeld, r.goldHeld, r.goldHeld});
      m.points.push_back({level, r.wallSeconds / 60, r.wallSeconds / 60, r.wallSeconds / 60});
      d.points.push_back({level, r.damageLevel, r.damageLevel, r.damageLevel});
    }
    win.series.push_back(w);
    gold.series.push_back(g);
    minutes.series.push_back(m);
    damage.series.push_back(d);
  }
  for (SvgChart::Panel* p : {&win, &gold, &minutes, &damage}) chart.add(*p);
  return chart.text();
}

std::string CareerReport::markdown(const std::vector<CareerLevel>& levels, const std::vector<CareerTotals>& careers,
                                   const std::string& command) {
  std::string out = "# Wildscope career report\n\n";
  out += fmt::format("Made by `{}`.\n\n", command);
  out += "```\n" + careerTable(careers) + "\n" + spreadTable(careers) + "```\n";
  out += fmt::format("\n## Levels won less than {:.0f}% of the time\n\n", kLowestWinRate * 100);
  // The rows are gathered first so that the table head is written only when there is one to show.
  // The comparison is strict: a rate of exactly 0.4 is not listed.
  std::string walls;
  for (const CareerLevel& r : levels)
    if (r.winRate.rate < kLowestWinRate)
      walls += fmt::format("| {} | {} | {:.0f}% ({:.0f}% to {:.0f}%) | {} | {} | {:.1f} |\n", r.skill, r.level,
                           r.winRate.rate * 100, r.winRate.low * 100, r.winRate.high * 100, r.attempts, r.heldText(),
                           r.damageLevel);
  out += walls.empty() ? "None.\n"
                       : "| skill | level | win rate (95%) | hunts | weapons held | damage upgrade |\n"
                         "| --- | ---: | ---: | ---: | --- | ---: |\n" + walls;
  out += "\n## Where the curve breaks\n\n";
  std::vector<SimReport::Break> found;
  for (const std::string& skill : skillsOf(levels)) {
    // One curve per skill, so levels of different skills are not compared. CurveBreaks takes its
    // points in level order and nothing sorts them here, so each skill's rows must arrive by
    // rising level.
    std::vector<CurveBreaks::Point> curve;
    for (const CareerLevel& r : levels)
      if (r.skill == skill) curve.push_back({r.level, double(r.wins), double(r.attempts)});
    for (const CurveBreaks::Break& b : CurveBreaks::of(curve)) found.push_back({skill, b});
  }
  out += SimReport::breaksText(found);
  out += "\nEvery level's figures are in `career.csv`, each career's in `careers.csv`; the chart is `career.svg`.\n";
  return out;
}

bool CareerReport::write(const std::filesystem::path& folder, const std::vector<CareerLevel>& levels,
                         const std::vector<CareerTotals>& careers, const std::string& command, std::string* why) {
  // The summary's closing line names the other three files, so a renamed file must change there
  // too.
  return SimReport::writeFiles(folder,
                               {{"career.csv", csv(levels)},
                                {"careers.csv", careersCsv(careers)},
                                {"career.svg", svg(levels)},
                                {"summary.md", markdown(levels, careers, command)}},
                               why);
}

}  // namespace ws
