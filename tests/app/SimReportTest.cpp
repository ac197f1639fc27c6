// The simulator's figures and report: sums over hunts, the levels named as off the curve, and a
// chart that is well-formed XML.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "app/CurveBreaks.h"
#include "app/LevelStats.h"
#include "app/WinInterval.h"
#include "app/SimReport.h"
#include "app/SvgChart.h"

namespace ws::test {

namespace {

// Builds hunt results by hand, without running the game, and checks what is worked out from them.
// LevelStats sums hunts into one row a level, WinInterval puts bounds on a win rate, CurveBreaks
// picks out the levels off the curve, and SimReport turns the rows into text and a chart. Tests
// that need several levels start from win rates, which a helper turns into ten hunts a level. The
// chart is checked by a small tag scanner instead of an XML library.
HuntResult hunt(int level, int score, int stars, int shots, int kills, bool outOfAmmo = false) {
  HuntResult h;
  h.level = level;
  h.animals = 4;
  h.score = score;
  h.target = 20;
  h.stars = stars;
  h.goldWon = 100 * stars;
  h.shots = shots;
  h.hits = kills;
  h.kills = kills;
  h.huntSeconds = 30;
  h.outOfAmmo = outOfAmmo;
  h.finished = true;
  return h;
}

// The rows of a sweep where every level is won `rate` of the time, one level apart.
std::vector<LevelStats> sweep(const std::vector<double>& rates) {
  std::vector<LevelStats> rows;
  for (size_t i = 0; i < rates.size(); ++i) {
    std::vector<HuntResult> hunts;
    // A rate of 0.9 makes hunts 0 to 8 wins (20 of 20 points) and hunt 9 a loss (5 points, out of
    // ammo). Rates in tenths come out exactly; 0.25 would give three wins, since 0, 1 and 2 are
    // all below 2.5.
    for (int h = 0; h < 10; ++h) hunts.push_back(h < rates[i] * 10 ? hunt(static_cast<int>(i) + 1, 20, 3, 5, 4)
                                                               : hunt(static_cast<int>(i) + 1, 5, 0, 8, 1, true));
    rows.push_back(LevelStats::of("average", static_cast<int>(i) + 1, hunts));
  }
  return rows;
}

// Elements open and close in order, attributes are quoted, text has no bare '<' or '&'.
bool wellFormed(const std::string& xml, std::string& why) {
  std::vector<std::string> open;
  const std::regex tag(R"(<(/?)([A-Za-z][\w:-]*)((?:\s+[\w:-]+="[^"<]*")*)\s*(/?)>)");
  // Starts after an XML declaration if one ends near the top, because the tag pattern does not
  // match "<?xml".
  size_t at = xml.rfind("?>", 100) == std::string::npos ? 0 : xml.find("?>") + 2;
  while (at < xml.size()) {
    size_t lt = xml.find('<', at);
    std::string text = xml.substr(at, lt == std::string::npos ? std::string::npos : lt - at);
    for (size_t amp = text.find('&'); amp != std::string::npos; amp = text.find('&', amp + 1))
      if (!std::regex_search(text.substr(amp), std::regex("^&(amp|lt|gt|quot|apos);"))) return why = "bare &", false;
    if (lt == std::string::npos) break;
    std::smatch m;
    // The groups in m point into this string, so it has to outlive the match.
    std::string rest = xml.substr(lt);
    // match_continuous ties the match to this '<'; without it the search would pass over a
    // malformed tag and accept a later one. The comma sets why, then false is returned.
    if (!std::regex_search(rest, m, tag, std::regex_constants::match_continuous)) return why = rest.substr(0, 40), false;
    if (m[1] == "/") {
      if (open.empty() || open.back() != m[2]) return why = "unbalanced </" + m[2].str() + ">", false;
      open.pop_back();
    } else if (m[4] != "/") {
      // A self-closing tag never gets here, as nothing will close it.
      open.push_back(m[2]);
    }
    at = lt + static_cast<size_t>(m.length(0));
  }
  if (!open.empty()) return why = "unclosed <" + open.back() + ">", false;
  return true;
}

}  // namespace

TEST(SimReportTest, TheFiguresOfALevelAreSummedOverItsHunts) {
  LevelStats s = LevelStats::of("novice", 7, {hunt(7, 20, 3, 6, 4), hunt(7, 12, 1, 10, 2), hunt(7, 4, 0, 8, 0, true)});
  EXPECT_EQ(s.hunts, 3);
  // The second hunt counts as won with 12 of 20 points and one star, so reaching the target is not
  // what makes a win.
  EXPECT_DOUBLE_EQ(s.winRate, 2.0 / 3);
  EXPECT_DOUBLE_EQ(s.scorePerTarget, (1.0 + 0.6 + 0.2) / 3);
  EXPECT_DOUBLE_EQ(s.starShares[0], 1.0 / 3);
  EXPECT_DOUBLE_EQ(s.starShares[3], 1.0 / 3);
  // All shots over all kills, (6 + 10 + 8) / (4 + 2 + 0), not a mean of each hunt's ratio, which
  // the third hunt, without a kill, could not give.
  EXPECT_DOUBLE_EQ(s.shotsPerKill, 24.0 / 6);
  EXPECT_DOUBLE_EQ(s.outOfAmmoRate, 1.0 / 3);
  EXPECT_EQ(s.csvRow(), "novice,7,3,4.00,20.0,0.6667,0.6000,0.3333,0.3333,0.0000,0.3333,133.3,4.000,1.000,30.00,0.3333,0");
  EXPECT_EQ(s.shotsText(), "4.00");
  // A level where nothing was fired, or nothing killed, says so instead of "0.00".
  EXPECT_EQ(LevelStats::of("novice", 7, {hunt(7, 0, 0, 0, 0, true)}).shotsText(), "never fired");
  EXPECT_EQ(LevelStats::of("novice", 7, {hunt(7, 0, 0, 6, 0, true)}).shotsText(), "no kill");
}

TEST(SimReportTest, AWinRateCarriesItsNinetyFivePercentInterval) {
  struct Case {
    double wins, hunts, low, high;
  };
  // These are Wilson score bounds. They keep some width at the ends: 0 wins of 20 still allows a
  // true rate of up to 16%, where the plain normal approximation would give no width at all.
  const Case cases[] = {{10, 20, 0.299, 0.701}, {0, 20, 0.0, 0.161}, {20, 20, 0.839, 1.0}, {1, 60, 0.003, 0.089}};
  for (const Case& c : cases) {
    WinInterval i = WinInterval::of(c.wins, c.hunts);
    EXPECT_NEAR(i.low, c.low, 0.001) << c.wins << " of " << c.hunts;
    EXPECT_NEAR(i.high, c.high, 0.001) << c.wins << " of " << c.hunts;
  }
}

TEST(SimReportTest, OnlySpikesAndCliffsBeyondTheIntervalAreNamed) {
  struct Case {
    const char* what;
    std::vector<double> rates;  // 20 hunts a level
    std::vector<std::pair<CurveBreaks::Break::Kind, int>> named;
  };
  using K = CurveBreaks::Break::Kind;
  // A cliff is named once, at the first level after the step, and a spike at the odd level itself,
  // whichever way it points. Rates swinging from 0.4 to 0.7, 8 to 14 wins of 20, count as noise.
  const Case cases[] = {
      {"a level far below its neighbours", {0.9, 0.9, 0.8, 0.1, 0.8, 0.85, 0.9, 0.8}, {{K::Spike, 4}}},
      {"a level far above them", {0.3, 0.35, 0.3, 1.0, 0.3, 0.25, 0.3}, {{K::Spike, 4}}},
      {"noise of twenty hunts", {0.6, 0.45, 0.7, 0.5, 0.65, 0.4, 0.6, 0.55, 0.7}, {}},
      {"a step that stays", {0.6, 0.55, 0.6, 0.65, 0.6, 0.1, 0.05, 0.1, 0.15, 0.1, 0.05}, {{K::Cliff, 6}}},
      {"a slow slope", {0.9, 0.85, 0.8, 0.75, 0.7, 0.65, 0.6, 0.55}, {}},
      {"one hard level before an easy run", {0.9, 0.95, 1.0, 1.0, 1.0, 0.3, 1.0, 1.0, 1.0, 1.0, 1.0}, {{K::Spike, 6}}},
  };
  for (const Case& c : cases) {
    std::vector<CurveBreaks::Point> curve;
    // Rounding gives whole wins even when the floating-point product falls just off one.
    for (size_t i = 0; i < c.rates.size(); ++i) curve.push_back({static_cast<int>(i) + 1, std::round(c.rates[i] * 20), 20});
    std::vector<CurveBreaks::Break> found = CurveBreaks::of(curve);
    std::vector<std::pair<K, int>> named;
    for (const auto& b : found) named.push_back({b.kind, b.level});
    EXPECT_EQ(named, c.named) << c.what;
  }
}

TEST(SimReportTest, TheSummaryNamesABreakWithBothIntervals) {
  std::vector<LevelStats> rows = sweep({0.9, 0.9, 0.8, 0.0, 0.8, 0.9, 0.9, 0.8, 0.9, 0.9});
  std::vector<SimReport::Break> found = SimReport::breaks(rows);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].found.level, 4);
  EXPECT_TRUE(found[0].found.harder());
  std::string md = SimReport::markdown(rows, "wildscope sim --sweep 1..10");
  // Level 4 won 0 of 10. The neighbours' figures are those of 52 wins in 60 hunts, which levels 1
  // to 3 and 5 to 7 add up to.
  EXPECT_NE(md.find("- average: level 4 wins 0% (0% to 28%), its neighbours 87% (76% to 93%): harder than the levels around it"),
            std::string::npos)
      << md;
  EXPECT_TRUE(SimReport::breaks(sweep({0.9, 0.8, 0.9, 0.7, 0.9, 0.8})).empty());
}

TEST(SimReportTest, TheChartIsWellFormedWithALinePerSkill) {
  std::vector<LevelStats> rows = sweep({0.9, 0.5, 0.7});
  // Each row is copied, so the second skill can take a name with characters that XML must escape.
  for (LevelStats s : sweep({0.5, 0.2, 0.3})) {
    s.skill = "0.5_1_0.2 <&>";
    rows.push_back(s);
  }
  const std::string svg = SimReport::svg(rows);
  std::string why;
  EXPECT_TRUE(wellFormed(svg, why)) << why;
  // Three panels (win rate, stars, gold), two skills each.
  size_t lines = 0;
  for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
  EXPECT_EQ(lines, 6u);
  EXPECT_NE(svg.find("0.5_1_0.2 &lt;&amp;&gt;"), std::string::npos);
  // Axes end on round numbers.
  const std::pair<double, double> tops[] = {{0.7, 1}, {1, 1}, {1.2, 2}, {3, 5}, {56, 100}, {1177332, 2000000}, {0, 1}};
  // The tops are 1, 2 or 5 times a power of ten: 1.2 goes to 2, 3 to 5, 56 to 100. A value already
  // round stays, and 0 gives 1, so an axis without data still has a height.
  for (const auto& [most, top] : tops) EXPECT_DOUBLE_EQ(SvgChart::roundedUp(most), top) << most;
}

}  // namespace ws::test
