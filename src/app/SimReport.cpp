/*
 * Turns the per-level figures of a simulation into a CSV, an SVG chart and a Markdown summary, and
 * saves the three in one folder. The rows are the only data passed around: each builder is a pure
 * function of them (and, for the summary, of the command line), and write calls all three before
 * it touches a file. Rows of one skill are expected in rising level order, because the chart joins
 * them and the search for odd levels compares them in the order they come.
 */
#include "app/SimReport.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <spdlog/fmt/fmt.h>

#include "platform/core/Files.h"

namespace ws {

namespace {

// Keeps the order of first appearance, so the chart and the summary list skills as the rows do,
// and a skill's place can pick its colour.
std::vector<std::string> skillsOf(const std::vector<LevelStats>& rows) {
  std::vector<std::string> skills;
  for (const LevelStats& r : rows)
    if (std::find(skills.begin(), skills.end(), r.skill) == skills.end()) skills.push_back(r.skill);
  return skills;
}

// Reads only the input, one character at a time, so the ampersands it writes itself are not
// escaped again.
std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The share of hunts with no star adds nothing and is left out. Shares of 0.2, 0.5 and 0.3 for
// one, two and three stars give 0.2 + 1.0 + 0.9 = 2.1.
double meanStars(const LevelStats& r) { return r.starShares[1] + 2 * r.starShares[2] + 3 * r.starShares[3]; }

// Takes a copy because it sorts. An even count gives the mean of the middle two: 0.2, 0.4, 0.6 and
// 0.9 give 0.5.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Used in turn by the skill's place: a seventh skill gets the first colour again.
const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};

}  // namespace

std::string SimReport::csv(const std::vector<LevelStats>& rows) {
  std::string out = LevelStats::csvHeader() + "\n";
  for (const LevelStats& r : rows) out += r.csvRow() + "\n";
  return out;
}

// Compares each level's win rate with the median of the rows near it within the same skill, itself
// left out. A median keeps one odd neighbour from dragging the yardstick along, as a mean would.
// Neighbours are counted by position in the rows, not by level number, so a gap in the levels is
// not noticed.
std::vector<SimReport::Break> SimReport::breaks(const std::vector<LevelStats>& rows) {
  std::vector<Break> found;
  for (const std::string& skill : skillsOf(rows)) {
    std::vector<const LevelStats*> line;
    for (const LevelStats& r : rows)
      if (r.skill == skill) line.push_back(&r);
    for (size_t i = 0; i < line.size(); ++i) {
      std::vector<double> around;
      // The window is cut at both ends of the list, and the test on i keeps the unsigned
      // subtraction from wrapping round. Were kNeighbours 2, position 1 of a long list would be
      // compared with 0, 2 and 3.
      for (size_t j = i >= kNeighbours ? i - kNeighbours : 0; j < std::min(line.size(), i + kNeighbours + 1); ++j)
        if (j != i) around.push_back(line[j]->winRate);
      // One neighbour cannot show which of the two is odd, so one or two levels of a skill never
      // yield a break.
      if (around.size() < 2) continue;
      double m = median(around);
      if (std::abs(line[i]->winRate - m) >= kBreak) found.push_back({skill, line[i]->level, line[i]->winRate, m});
    }
  }
  // Stable, so equally distant levels stay in skill and row order and the report comes out the
  // same each time.
  std::stable_sort(found.begin(), found.end(), [](const Break& a, const Break& b) {
    return std::abs(a.winRate - a.neighbours) > std::abs(b.winRate - b.neighbours);
  });
  return found;
}

std::string SimReport::svg(const std::vector<LevelStats>& rows) {
  constexpr double kWidth = 960, kPanel = 200, kLeft = 70, kRight = 150, kTop = 40, kGap = 50;
  const std::vector<std::string> skills = skillsOf(rows);
  int lo = 1, hi = 1;
  // Starting at 1 keeps the gold panel's scale above zero when no gold was won, as heights are
  // divided by it.
  double maxGold = 1;
  if (!rows.empty()) {
    lo = hi = rows.front().level;
    for (const LevelStats& r : rows) {
      lo = std::min(lo, r.level);
      hi = std::max(hi, r.level);
      maxGold = std::max(maxGold, r.gold);
    }
  }
  // The panels differ only in these fields, so one loop draws them all. The lambdas below capture
  // nothing, which lets them convert to plain function pointers.
  struct Panel {
    const char* title;
    double top;
    double max;
    double (*value)(const LevelStats&);
    std::string (*label)(double);
  };
  const Panel panels[] = {
      {"Win rate", 0, 1, [](const LevelStats& r) { return r.winRate; },
       [](double v) { return fmt::format("{:.0f}%", v * 100); }},
      {"Mean stars", 0, 3, [](const LevelStats& r) { return meanStars(r); },
       [](double v) { return fmt::format("{:.1f}", v); }},
      {"Mean gold won", 0, maxGold, [](const LevelStats& r) { return r.gold; },
       [](double v) { return fmt::format("{:.0f}", v); }},
  };
  const double height = kTop + 3 * (kPanel + kGap);
  const double plotWidth = kWidth - kLeft - kRight;
  // The lowest level lands on the left edge and the highest on the right: for levels 1 to 100, x
  // is 70 and 810. A single level goes to the middle, 440, which also avoids dividing by zero.
  auto x = [&](int level) { return kLeft + (hi > lo ? (level - lo) * plotWidth / (hi - lo) : plotWidth / 2); };

  std::string out = fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{:.0f}\" height=\"{:.0f}\" viewBox=\"0 0 {:.0f} {:.0f}\" "
      "font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      "<text x=\"{:.0f}\" y=\"24\" font-size=\"16\">Wildscope balance: levels {} to {}</text>\n",
      kWidth, height, kWidth, height, kLeft, lo, hi);
  for (size_t p = 0; p < 3; ++p) {
    const Panel& panel = panels[p];
    const double top = kTop + p * (kPanel + kGap) + 20;
    // SVG's y grows downward, so the height is taken from the panel's bottom. In the first panel,
    // whose top is 60, a win rate of 0.75 lies at 60 + 200 - 150 = 110. Values beyond the scale
    // are held at the frame.
    auto y = [&](double v) { return top + kPanel - std::clamp(v / panel.max, 0.0, 1.0) * kPanel; };
    out += fmt::format("<text x=\"{:.0f}\" y=\"{:.0f}\" font-weight=\"bold\">{}</text>\n", kLeft, top - 8, panel.title);
    out += fmt::format("<rect x=\"{:.0f}\" y=\"{:.0f}\" width=\"{:.0f}\" height=\"{:.0f}\" fill=\"none\" stroke=\"#888\"/>\n",
                       kLeft, top, plotWidth, kPanel);
    for (int t = 0; t <= 4; ++t) {
      double v = panel.max * t / 4;
      out += fmt::format("<line x1=\"{:.0f}\" y1=\"{:.1f}\" x2=\"{:.0f}\" y2=\"{:.1f}\" stroke=\"#ddd\"/>\n", kLeft,
                         y(v), kLeft + plotWidth, y(v));
      out += fmt::format("<text x=\"{:.0f}\" y=\"{:.1f}\" text-anchor=\"end\">{}</text>\n", kLeft - 6, y(v) + 4,
                         panel.label(v));
    }
    // About ten labels whatever the range: levels 1 to 100 give a step of 9 and labels 1, 10, 19
    // and on to 100. A span under 20 labels every level.
    int step = std::max(1, (hi - lo) / 10);
    for (int level = lo; level <= hi; level += step)
      out += fmt::format("<text x=\"{:.1f}\" y=\"{:.0f}\" text-anchor=\"middle\">{}</text>\n", x(level),
                         top + kPanel + 16, level);
    for (size_t s = 0; s < skills.size(); ++s) {
      std::string points;
      for (const LevelStats& r : rows)
        if (r.skill == skills[s]) points += fmt::format("{:.1f},{:.1f} ", x(r.level), y(panel.value(r)));
      if (!points.empty()) points.pop_back();
      out += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n",
                         kColours[s % std::size(kColours)], points);
    }
  }
  // The legend indexes the colours just as the curves do, so the two must change together. Skill
  // names can come from the user's options, hence the escaping.
  for (size_t s = 0; s < skills.size(); ++s) {
    double ly = kTop + 30 + 20 * static_cast<double>(s);
    out += fmt::format("<line x1=\"{:.0f}\" y1=\"{:.0f}\" x2=\"{:.0f}\" y2=\"{:.0f}\" stroke=\"{}\" stroke-width=\"3\"/>\n",
                       kWidth - kRight + 15, ly, kWidth - kRight + 40, ly, kColours[s % std::size(kColours)]);
    out += fmt::format("<text x=\"{:.0f}\" y=\"{:.0f}\">{}</text>\n", kWidth - kRight + 46, ly + 4, xmlEscaped(skills[s]));
  }
  out += "</svg>\n";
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
        // Weighted by hunts, so larger samples count for more: 10 hunts at 0.9 and 30 at 0.5 make
        // 24 wins in 40, or 60%, where a plain mean of the rates would say 70%.
        wins += r.winRate * r.hunts;
      }
    out += fmt::format("- {}: {} levels, {} hunts, {:.0f}% won overall{}.\n", skill, levels, hunts,
                       hunts ? 100 * wins / hunts : 0, stuck ? fmt::format(", {} hunts not finished by the bot", stuck) : "");
  }
  out += "\n## Levels off the curve\n\n";
  std::vector<Break> found = breaks(rows);
  if (found.empty()) {
    out += fmt::format("No level's win rate is {:.0f} points or more away from the median of the {} levels on each side.\n",
                       kBreak * 100, kNeighbours);
  } else {
    out += fmt::format("Levels whose win rate is {:.0f} points or more away from the median of the {} levels on each "
                       "side, the furthest first:\n\n",
                       kBreak * 100, kNeighbours);
    out += "| skill | level | win rate | around it | |\n| --- | ---: | ---: | ---: | --- |\n";
    for (const Break& b : found)
      out += fmt::format("| {} | {} | {:.0f}% | {:.0f}% | {} |\n", b.skill, b.level, b.winRate * 100, b.neighbours * 100,
                         b.winRate < b.neighbours ? "harder than its neighbours" : "easier than its neighbours");
  }
  out += "\nThe figures of every level are in `sim.csv`; the chart is `sim.svg`.\n";
  return out;
}

bool SimReport::write(const std::filesystem::path& folder, const std::vector<LevelStats>& rows,
                      const std::string& command, std::string* why) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    if (why) *why = folder.string() + ": the folder cannot be made: " + ec.message();
    return false;
  }
  const std::pair<const char*, std::string> files[] = {
      {"sim.csv", csv(rows)}, {"sim.svg", svg(rows)}, {"summary.md", markdown(rows, command)}};
  // Stops at the first file that fails; those written before it stay in the folder.
  for (const auto& [name, text] : files) {
    std::string error;
    if (!Files::writeAtomic(folder / name, text, &error)) {
      if (why) *why = (folder / name).string() + ": " + error;
      return false;
    }
  }
  return true;
}

}  // namespace ws
