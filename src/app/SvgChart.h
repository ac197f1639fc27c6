#pragma once
// A chart of figures over levels for the simulator's reports, as SVG that opens in a browser:
// panels one above the other, each with a line per player and, where the figure has one, its
// 95 % band shaded around the line; a legend on the right.
#include <functional>
#include <string>
#include <vector>

namespace ws {

class SvgChart {
 public:
  struct Point {
    double level = 0;
    double value = 0;
    double low = 0, high = 0;  // the band; equal to value where there is none
  };
  struct Series {
    std::string name;
    std::vector<Point> points;
    bool banded = false;
  };
  struct Panel {
    std::string title;
    double max = 1;
    std::function<std::string(double)> label;  // of a value on the axis
    std::vector<Series> series;
  };

  SvgChart(std::string title, int fromLevel, int toLevel) : title_(std::move(title)), from_(fromLevel), to_(toLevel) {}
  void add(Panel panel) { panels_.push_back(std::move(panel)); }
  std::string text() const;

  // The next round number at or above `v` (1, 2 or 5 times a power of ten), for an axis's top.
  static double roundedUp(double v);
  static std::string escaped(const std::string& text);
  static const char* colour(size_t series);

 private:
  std::string panel(const Panel& panel, double top) const;
  std::string legend() const;
  double x(double level) const;

  std::string title_;
  int from_, to_;
  std::vector<Panel> panels_;
};

}  // namespace ws
