#include "app/CurveBreaks.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace ws {

namespace {

using Point = CurveBreaks::Point;

WinInterval pooled(const std::vector<Point>& curve, size_t from, size_t to, size_t skip = SIZE_MAX) {
  double wins = 0, hunts = 0;
  for (size_t i = from; i < to; ++i)
    if (i != skip) {
      wins += curve[i].wins;
      hunts += curve[i].hunts;
    }
  return WinInterval::of(wins, hunts);
}

double medianRate(const std::vector<Point>& curve, size_t from, size_t to) {
  std::vector<double> rates;
  for (size_t i = from; i < to; ++i)
    if (curve[i].hunts > 0) rates.push_back(curve[i].wins / curve[i].hunts);
  if (rates.empty()) return 0;
  std::sort(rates.begin(), rates.end());
  return rates[rates.size() / 2];
}

double rateOf(const Point& p) { return p.hunts > 0 ? p.wins / p.hunts : 0; }

std::string percent(double v) { return fmt::format("{:.0f}%", v * 100); }
std::string range(const WinInterval& w) { return fmt::format("{} ({} to {})", percent(w.rate), percent(w.low), percent(w.high)); }

}  // namespace

double CurveBreaks::Break::size() const { return harder() ? around.low - here.high : here.low - around.high; }

std::string CurveBreaks::Break::describe() const {
  if (kind == Kind::Cliff)
    return fmt::format("from level {} on the levels win {}, against {} before it: {}", level, range(here), range(around),
                       harder() ? "a cliff" : "a step up");
  return fmt::format("level {} wins {}, its neighbours {}: {}", level, range(here), range(around),
                     harder() ? "harder than the levels around it" : "easier than the levels around it");
}

std::vector<CurveBreaks::Break> CurveBreaks::cliffs(const std::vector<Point>& curve) {
  std::vector<Break> found;
  const size_t width = kStepWidth;
  size_t lastStep = 0;  // the boundary of the last step found
  for (size_t b = 2; b + 2 <= curve.size(); ++b) {
    const size_t from = b >= width ? b - width : 0, to = std::min(curve.size(), b + width);
    Break step{Break::Kind::Cliff, curve[b].level, pooled(curve, b, to), pooled(curve, from, b)};
    if (!step.here.apartFrom(step.around)) continue;
    // A step that stays: most levels after it are beyond what the levels before it win, and most
    // levels before it beyond what the levels after it win (one odd level does not make a step).
    const double after = medianRate(curve, b, to), before = medianRate(curve, from, b);
    if (step.harder() ? after >= step.around.low : after <= step.around.high) continue;
    if (step.harder() ? before <= step.here.high : before >= step.here.low) continue;
    // A step, not a slope: most of the change happens from one level to the next.
    const double jump = rateOf(curve[b - 1]) - rateOf(curve[b]);
    if ((step.harder() ? jump : -jump) < 0.5 * std::abs(step.around.rate - step.here.rate)) continue;
    // Of neighbouring boundaries that tell the same step, keep the sharpest.
    const bool sameStep = !found.empty() && found.back().harder() == step.harder() && lastStep + 1 == b;
    lastStep = b;
    if (sameStep) {
      if (step.size() > found.back().size()) found.back() = step;
      continue;
    }
    found.push_back(step);
  }
  return found;
}

std::vector<CurveBreaks::Break> CurveBreaks::spikes(const std::vector<Point>& curve, const std::vector<Break>& steps) {
  std::vector<Break> found;
  for (size_t i = 0; i < curve.size(); ++i) {
    // Neighbours on the same side of every cliff, so a cliff is not taken for a spike.
    size_t from = i >= kNeighbours ? i - kNeighbours : 0, to = std::min(curve.size(), i + kNeighbours + 1);
    for (const Break& step : steps) {
      for (size_t j = from; j < to; ++j)
        if (curve[j].level == step.level) {
          if (j <= i) from = j;
          else to = std::min(to, j);
        }
    }
    if (to - from < 3 || curve[i].hunts <= 0) continue;
    Break spike{Break::Kind::Spike, curve[i].level, WinInterval::of(curve[i].wins, curve[i].hunts),
                pooled(curve, from, to, i)};
    if (spike.here.apartFrom(spike.around)) found.push_back(spike);
  }
  return found;
}

std::vector<CurveBreaks::Break> CurveBreaks::of(const std::vector<Point>& curve) {
  std::vector<Break> found = cliffs(curve);
  std::vector<Break> more = spikes(curve, found);
  found.insert(found.end(), more.begin(), more.end());
  std::stable_sort(found.begin(), found.end(), [](const Break& a, const Break& b) { return a.size() > b.size(); });
  return found;
}

}  // namespace ws
