#pragma once
// Where a curve of win rates over levels breaks, beyond what chance explains: a spike (one level
// much harder or easier than the levels around it) or a cliff (a step that stays: the levels after
// a point win much less, or much more, than the levels before it). Only breaks whose 95 %
// intervals stay apart are named, so twenty hunts a level that happen to win a little less are
// not.
#include <string>
#include <vector>

#include "app/WinInterval.h"

namespace ws {

class CurveBreaks {
 public:
  // Levels on each side that make a level's neighbourhood, and the levels on each side of a step
  // whose wins are pooled to tell a cliff.
  static constexpr int kNeighbours = 3;
  static constexpr int kStepWidth = 5;

  struct Point {
    int level = 0;
    double wins = 0;
    double hunts = 0;
  };
  struct Break {
    enum class Kind { Spike, Cliff };
    Kind kind = Kind::Spike;
    int level = 0;       // the spike, or the first level after the step
    WinInterval here;    // the level, or the levels from the step on
    WinInterval around;  // its neighbours, or the levels before the step
    bool harder() const { return here.rate < around.rate; }
    double size() const;  // how far apart the two intervals stay
    std::string describe() const;
  };

  // The breaks of one curve (points in level order), the largest first.
  static std::vector<Break> of(const std::vector<Point>& curve);

 private:
  static std::vector<Break> cliffs(const std::vector<Point>& curve);
  static std::vector<Break> spikes(const std::vector<Point>& curve, const std::vector<Break>& cliffs);
};

}  // namespace ws
