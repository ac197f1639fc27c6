#pragma once
// `wildscope sim --career`: careers played from level to level (see Career), many side by side on
// worker processes, each with a seed of its own so the figures are the same whatever the number of
// workers. Prints a table per skill (one row a level, summed over its careers), each career's
// milestones and their spread; writes the CSV, a chart and a summary when asked.
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Career.h"
#include "app/CareerLevel.h"
#include "app/CareerTotals.h"
#include "app/SimCommand.h"

namespace ws {

class CareerCommand {
 public:
  CareerCommand(AppOptions app, SimOptions sim) : app_(std::move(app)), sim_(std::move(sim)) {}
  int run();

  // The careers of the run in their fixed order (skill, then career); empty with `why` (and the
  // exit status in `status`) when the options do not make sense.
  std::vector<CareerPlan> plan(const GameDB& data, std::string* why, int* status) const;

 private:
  bool startProfile(std::string& json, std::string* why) const;
  void print(const std::vector<CareerLevel>& levels, const std::vector<CareerTotals>& careers) const;
  int write(const std::vector<CareerLevel>& levels, const std::vector<CareerTotals>& careers) const;

  AppOptions app_;
  SimOptions sim_;
};

}  // namespace ws
