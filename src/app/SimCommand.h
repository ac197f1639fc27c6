#pragma once
// `wildscope sim`: the balance simulator. The bot hunts every level asked for, a number of times
// at each skill, each hunt in an engine and profile of its own, headless, fixed-step and never
// waiting on a clock; worker processes share the hunts out and the results are put back in a
// fixed order, so the same seed gives the same figures whatever the number of workers. Prints a
// table per level; writes the CSV, a chart and a summary when asked.
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/SimHunt.h"
#include "app/BotSkill.h"

namespace ws {

struct SimOptions {
  int level = 0;       // one level, or
  std::string sweep;   // "FROM..TO"
  int hunts = 10;      // per level and skill
  int playerLevel = 0;  // 0: each level's own number
  int damageLevel = 0;
  int goldLevel = 0;
  int weapon = 0;  // 0: the starting weapon
  std::string mode = "classic";  // the hunt mode of every hunt: classic or realistic
  std::string aim = "heart";      // where a Realistic bot aims: "heart", or "middle" as in Classic
  std::vector<std::string> skills;  // presets or "AIM,REACTION,DECLINE"; none: average
  int jobs = 0;                     // 0: the number of cores
  std::string csv;
  std::string report;
  std::string recordDir;
  std::string command;  // the command line, for the report

  // Careers: one profile played from level to level.
  bool career = false;
  int to = 0;               // the last level to win (0: the game's last)
  std::string fromProfile;  // a profile file to start on (default: a new profile)
  std::string buy = "best";
  std::string upgrades = "each-win";
  double offers = -1;       // chance of taking each offer (-1: the skill's own)
  int careers = 1;          // per skill, side by side
  int mostAttempts = 60;    // tries at one level before a career is called stuck there
};

class SimCommand {
 public:
  SimCommand(AppOptions app, SimOptions sim) : app_(std::move(app)), sim_(std::move(sim)) {}
  int run();

  // The hunts of a run in their fixed order (skill, then level, then hunt); empty with `why`
  // when the options do not make sense.
  std::vector<HuntSpec> plan(std::string* why) const;
  // The players asked for (average when none); empty with `why` when one is not a skill.
  std::vector<BotSkill> skills(std::string* why) const;

 private:
  bool levelRange(int& from, int& to, std::string* why) const;

  AppOptions app_;
  SimOptions sim_;
};

}  // namespace ws
