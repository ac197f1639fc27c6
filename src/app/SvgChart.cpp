/*
 * Builds a complete SVG document as one string from the panels added beforehand. Each panel is
 * drawn as a title, frame, grid and axis labels, then its series, with a band placed beneath its
 * own line. Horizontal positions come from the chart's level range, so levels line up across
 * panels, while heights are scaled to each panel's own maximum. The legend is drawn once from the
 * first panel, so all panels need the same series in the same order.
 */
#include "app/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <spdlog/fmt/fmt.h>

namespace ws {

namespace {
constexpr double kWidth = 960, kPanel = 200, kLeft = 70, kRight = 150, kTop = 40, kGap = 50;
// 960 - 70 - 150 leaves 740 units for the curves; the right margin holds the legend.
constexpr double kPlotWidth = kWidth - kLeft - kRight;
const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};
}  // namespace

// Works on one character at a time, so the ampersand of an entity just written is not escaped
// again.
std::string SvgChart::escaped(const std::string& text) {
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

double SvgChart::roundedUp(double v) {
  // Written as a negation so that NaN is caught along with zero and negative values, before the
  // logarithm.
  if (!(v > 0)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(v)));
  // For 730 the power is 100; 100, 200 and 500 are too small, so 1000 is returned. The tiny
  // tolerance keeps a value a rounding error above 500 from jumping to 1000.
  for (double step : {1.0, 2.0, 5.0, 10.0})
    if (step * power >= v * (1 - 1e-9)) return step * power;
  return 10 * power;
}

// Colours repeat after the sixth series.
const char* SvgChart::colour(size_t series) { return kColours[series % std::size(kColours)]; }

double SvgChart::x(double level) const {
  // With levels 1 to 11, level 6 lands at 70 + 5 * 740 / 10 = 440. A range of one level would
  // divide by zero, so it goes to the middle instead.
  return kLeft + (to_ > from_ ? (level - from_) * kPlotWidth / (to_ - from_) : kPlotWidth / 2);
}

std::string SvgChart::panel(const Panel& p, double top) const {
  // SVG counts y downwards, so the share of the maximum is taken off the bottom edge: half the
  // maximum with top 60 gives 160. Clamping keeps values outside the axis on the frame.
  auto y = [&](double v) { return top + kPanel - std::clamp(p.max > 0 ? v / p.max : 0, 0.0, 1.0) * kPanel; };
  std::string out = fmt::format("<text x=\"{:.0f}\" y=\"{:.0f}\" font-weight=\"bold\">{}</text>\n", kLeft, top - 8,
                                escaped(p.title));
  out += fmt::format("<rect x=\"{:.0f}\" y=\"{:.0f}\" width=\"{:.0f}\" height=\"{:.0f}\" fill=\"none\" stroke=\"#888\"/>\n",
                     kLeft, top, kPlotWidth, kPanel);
  for (int t = 0; t <= 4; ++t) {
    const double v = p.max * t / 4;
    out += fmt::format("<line x1=\"{:.0f}\" y1=\"{:.1f}\" x2=\"{:.0f}\" y2=\"{:.1f}\" stroke=\"#ddd\"/>\n", kLeft, y(v),
                       kLeft + kPlotWidth, y(v));
    out += fmt::format("<text x=\"{:.0f}\" y=\"{:.1f}\" text-anchor=\"end\">{}</text>\n", kLeft - 6, y(v) + 4,
                       escaped(p.label(v)));
  }
  // Levels 1 to 50 give a step of 4, with labels at 1, 5, 9 and so on to 49. Below ten levels the
  // division yields 0, and the loop would never end without the minimum of 1.
  const int step = std::max(1, (to_ - from_) / 10);
  for (int level = from_; level <= to_; level += step)
    out += fmt::format("<text x=\"{:.1f}\" y=\"{:.0f}\" text-anchor=\"middle\">{}</text>\n", x(level), top + kPanel + 16,
                       level);
  for (size_t s = 0; s < p.series.size(); ++s) {
    const Series& series = p.series[s];
    if (series.banded && !series.points.empty()) {
      std::string band;
      for (const Point& pt : series.points) band += fmt::format("{:.1f},{:.1f} ", x(pt.level), y(pt.high));
      // The outline runs along the upper edge and back along the lower one in reverse; going
      // forward again would make the polygon cross itself.
      for (auto it = series.points.rbegin(); it != series.points.rend(); ++it)
        band += fmt::format("{:.1f},{:.1f} ", x(it->level), y(it->low));
      band.pop_back();
      out += fmt::format("<polygon fill=\"{}\" fill-opacity=\"0.15\" stroke=\"none\" points=\"{}\"/>\n", colour(s), band);
    }
    std::string points;
    for (const Point& pt : series.points) points += fmt::format("{:.1f},{:.1f} ", x(pt.level), y(pt.value));
    // A series without points leaves the string empty, where pop_back is undefined.
    if (!points.empty()) points.pop_back();
    out += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n", colour(s), points);
  }
  return out;
}

std::string SvgChart::legend() const {
  std::string out;
  if (panels_.empty()) return out;
  for (size_t s = 0; s < panels_.front().series.size(); ++s) {
    const double ly = kTop + 30 + 20 * static_cast<double>(s);
    out += fmt::format("<line x1=\"{:.0f}\" y1=\"{:.0f}\" x2=\"{:.0f}\" y2=\"{:.0f}\" stroke=\"{}\" stroke-width=\"3\"/>\n",
                       kWidth - kRight + 15, ly, kWidth - kRight + 40, ly, colour(s));
    out += fmt::format("<text x=\"{:.0f}\" y=\"{:.0f}\">{}</text>\n", kWidth - kRight + 46, ly + 4,
                       escaped(panels_.front().series[s].name));
  }
  return out;
}

std::string SvgChart::text() const {
  // Three panels make 40 + 3 * 250 = 790.
  const double height = kTop + static_cast<double>(panels_.size()) * (kPanel + kGap);
  std::string out = fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{:.0f}\" height=\"{:.0f}\" viewBox=\"0 0 {:.0f} {:.0f}\" "
      "font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      "<text x=\"{:.0f}\" y=\"24\" font-size=\"16\">{}</text>\n",
      kWidth, height, kWidth, height, kLeft, escaped(title_));
  // Panel tops fall at 60, 310 and 560; the extra 20 leaves room for each panel's title above its
  // frame.
  for (size_t p = 0; p < panels_.size(); ++p) out += panel(panels_[p], kTop + static_cast<double>(p) * (kPanel + kGap) + 20);
  return out + legend() + "</svg>\n";
}

}  // namespace ws
