/*
 * Turns the options into a fixed list of career plans, has workers play them and sums up what
 * comes back. Each attempt returns as a line of text and is filed under its plan's index, so the
 * order in which careers finish does not change the grouping. Once the whole run is complete, the
 * attempts are grouped by skill and level, printed, and then written to the files asked for.
 */
#include "app/CareerCommand.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

#include <spdlog/fmt/fmt.h>

#include "app/CareerReport.h"
#include "app/ExitStatus.h"
#include "app/ProgressBar.h"
#include "app/QuitSignal.h"
#include "app/RunSession.h"
#include "app/SimWorkers.h"
#include "core/HuntMode.h"
#include "core/IOhelper.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"

namespace ws {

namespace {

GameDB gameData() {
  return GameDB::fromFile(Paths::assetsDir() / "Resources" / "AssetsBundle" / "Data.json");
}

}  // namespace

// Gives the JSON that every career of the run starts on: a default PlayerInfo when no file is
// named, otherwise what IOhelper makes of a copy of the file.
bool CareerCommand::startProfile(std::string& json, std::string* why) const {
  if (sim_.fromProfile.empty()) {
    json = PlayerInfo().ToJson();
    return true;
  }
  // The file is read as the game reads its own profile: enciphered or plain, limits applied.
  const std::filesystem::path folder = RunSession::freshFolder("wildscope-career-");
  std::error_code ec;
  // The copy takes the name IOhelper looks for in a data folder, so the reader works on the copy
  // and not on the user's own file.
  std::filesystem::copy_file(sim_.fromProfile, IOhelper::DataFile(folder), ec);
  IOhelper::ReadResult read = ec ? IOhelper::ReadResult{} : IOhelper::GteData(folder);
  // Done before the result is checked, so the failure return cleans up as well. Reusing ec is fine
  // here because the copy's outcome has already been acted on.
  std::filesystem::remove_all(folder, ec);
  if (read.kind != IOhelper::ReadResult::Kind::Loaded) {
    *why = "--from-profile " + sim_.fromProfile + ": " +
           (read.problem.empty() ? std::string("not a profile file that can be read") : read.problem);
    return false;
  }
  json = read.data.ToJson();
  return true;
}

// An empty list is the sign of failure. The status is set to the usage code up front and keeps it
// on success, so callers must look at it only when the list is empty.
std::vector<CareerPlan> CareerCommand::plan(const GameDB& data, std::string* why, int* status) const {
  *status = ExitStatus::kUsage;
  const int levels = static_cast<int>(data.levels.size());
  // Zero is let through and later stands for the last level of the game.
  if (sim_.to < 0 || sim_.to > levels) {
    *why = fmt::format("--to {}: the game has levels 1 to {}", sim_.to, levels);
    return {};
  }
  std::vector<BotSkill> bots = SimCommand(app_, sim_).skills(why);
  if (bots.empty()) return {};
  CareerPolicy policy;
  // Both texts must already be words these parsers know, so a new policy word has to be added
  // there first.
  policy.buy = *CareerPolicy::buyFrom(sim_.buy);
  policy.upgrades = *CareerPolicy::upgradesFrom(sim_.upgrades);
  std::string profile;
  if (!startProfile(profile, why)) {
    *status = ExitStatus::kFailed;
    return {};
  }
  std::vector<CareerPlan> plans;
  for (const BotSkill& bot : bots)
    for (int k = 0; k < sim_.careers; ++k) {
      CareerPlan p;
      // The index is the plan's place in the list and also the career number in its attempts; run
      // relies on the two being equal.
      p.index = static_cast<int>(plans.size());
      // The same seeds for every skill, so players are compared on the same grounds.
      p.seed = Random::mix(app_.seed ^ Random::mix(static_cast<uint64_t>(k) + 1));
      p.to = sim_.to > 0 ? sim_.to : levels;
      p.mostAttempts = sim_.mostAttempts;
      p.profile = profile;
      p.policy = policy;
      p.skill = bot;
      // offers is the chance of accepting, so 0.8 gives a decline chance of 0.2. A negative value
      // keeps the skill's own chance.
      if (sim_.offers >= 0) p.skill.declineChance = static_cast<float>(1 - sim_.offers);
      p.realistic = sim_.mode == HuntMode::kRealistic;
      if (sim_.aim == "middle") p.skill.aimsAtMiddle = true;
      if (app_.fixedDt > 0) p.dt = app_.fixedDt;
      plans.push_back(p);
    }
  return plans;
}

int CareerCommand::run() {
  QuitSignal::install();
  const GameDB data = gameData();
  std::string why;
  int status = 0;
  const std::vector<CareerPlan> plans = plan(data, &why, &status);
  if (plans.empty()) {
    std::cerr << why << std::endl;
    return status;
  }
  int levelsToWin = 0;
  // Clamps the starting level so that the total counts it too: from level 3 to level 10 there are
  // 10 - 3 + 1 = 8 levels to win.
  for (const CareerPlan& p : plans) levelsToWin += p.to - std::clamp(PlayerInfo::FromJson(p.profile).Level, 1, p.to) + 1;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of one worker.
  const int jobs = sim_.jobs > 0 ? sim_.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  ProgressBar bar(levelsToWin, "levels");
  int levelsDone = 0;
  std::vector<std::vector<CareerAttempt>> played(plans.size());
  const auto started = std::chrono::steady_clock::now();
  // Runs in a worker process, where changes to this process's variables would be lost, so results
  // leave only as lines through send.
  const SimWorkers::Job career = [&](size_t i, const SimWorkers::Send& send) {
    Career::run(plans[i], data, [&](const CareerAttempt& a) { send(a.toLine()); });
  };
  const auto take = [&](const std::string& line) {
    std::optional<CareerAttempt> a = CareerAttempt::fromLine(line);
    // A line that does not parse, or whose career number has no plan, is dropped before it can
    // index played.
    if (!a || a->career < 0 || static_cast<size_t>(a->career) >= plans.size()) return;
    // A win advances the bar by one. A career stuck at level 7 of 10 adds 10 - 7 + 1 = 4, so the
    // bar still reaches levelsToWin.
    played[static_cast<size_t>(a->career)].push_back(*a);
    // A career stuck at a level gives up the levels after it.
    if (a->hunt.won()) bar.update(++levelsDone);
    else if (a->lastOfCareer) bar.update(levelsDone += plans[static_cast<size_t>(a->career)].to - a->hunt.level + 1);
  };
  SimWorkers::Outcome outcome = SimWorkers::runJobs(plans.size(), "careers", jobs, career, take);
  bar.finish();
  // An incomplete run prints no tables and writes no files, since figures from part of the careers
  // would mislead.
  if (!outcome.complete) {
    std::cerr << "The simulation stopped: " << outcome.problem << "." << std::endl;
    return outcome.huntFailed ? ExitStatus::kContentBroken : ExitStatus::kFailed;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::vector<CareerTotals> totals;
  // The inner map puts levels in ascending order. The outer one sorts skills by name, so
  // skillOrder keeps the order in which they were planned.
  std::map<std::string, std::map<int, std::vector<CareerAttempt>>> byLevel;
  std::vector<std::string> skillOrder;
  for (size_t i = 0; i < plans.size(); ++i) {
    const std::string& skill = plans[i].skill.name;
    if (std::find(skillOrder.begin(), skillOrder.end(), skill) == skillOrder.end()) skillOrder.push_back(skill);
    totals.push_back(CareerTotals::of(skill, played[i]));
    for (const CareerAttempt& a : played[i]) byLevel[skill][a.hunt.level].push_back(a);
  }
  std::vector<CareerLevel> levels;
  for (const std::string& skill : skillOrder)
    for (const auto& [level, attempts] : byLevel[skill]) levels.push_back(CareerLevel::of(skill, level, attempts));
  print(levels, totals);
  size_t hunts = 0;
  for (const auto& p : played) hunts += p.size();
  // A career is one job, so 16 jobs for 4 careers are reported as 4 workers.
  std::cout << fmt::format("{} careers, {} hunts in {:.1f} s on {} workers\n", plans.size(), hunts, seconds,
                           std::min<size_t>(static_cast<size_t>(jobs), plans.size()));
  std::cout.flush();
  return write(levels, totals);
}

void CareerCommand::print(const std::vector<CareerLevel>& levels, const std::vector<CareerTotals>& careers) const {
  std::string shown;
  for (const CareerLevel& r : levels) {
    // A new heading starts whenever the skill changes, so the rows must arrive grouped by skill,
    // as run builds them.
    if (r.skill != shown) {
      if (!shown.empty()) std::cout << "\n";
      shown = r.skill;
      std::cout << fmt::format("Skill {}, {} careers (buying {}, upgrades {}); gold+2x includes the doubling offer, "
                               "gold is the result panel's reward without it:\n{}\n",
                               r.skill, sim_.careers, sim_.buy, sim_.upgrades, CareerLevel::tableHeader());
    }
    std::cout << r.tableRow() << "\n";
  }
  std::cout << "\n" << CareerReport::careerTable(careers) << "\n" << CareerReport::spreadTable(careers);
}

// The CSV goes first, and a failure there returns before the report is tried. The tables are
// already on the console by then.
int CareerCommand::write(const std::vector<CareerLevel>& levels, const std::vector<CareerTotals>& careers) const {
  if (!sim_.csv.empty()) {
    std::string error;
    if (!Files::writeAtomic(sim_.csv, CareerReport::csv(levels), &error)) {
      std::cerr << sim_.csv << ": " << error << std::endl;
      return ExitStatus::kFailed;
    }
  }
  if (!sim_.report.empty()) {
    std::string error;
    if (!CareerReport::write(sim_.report, levels, careers, sim_.command, &error)) {
      std::cerr << error << std::endl;
      return ExitStatus::kFailed;
    }
    std::cout << "Report in " << sim_.report << " (summary.md, career.svg, career.csv, careers.csv)" << std::endl;
  }
  return ExitStatus::kOk;
}

}  // namespace ws
