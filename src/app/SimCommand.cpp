/*
 * Plans a batch of simulated hunts, has worker processes play them and reports the figures. run()
 * first lets plan() check the options against the game data and lay out a flat list of specs; an
 * empty list ends the run as a usage error. The results from SimWorkers are matched to that list
 * by index, which is how run() sorts them into one row per skill and level. The table is printed
 * before the CSV and the report are written, so a failed write does not lose it.
 */
#include "app/SimCommand.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

#include <spdlog/fmt/fmt.h>

#include "app/ExitStatus.h"
#include "app/LevelStats.h"
#include "app/ProgressBar.h"
#include "app/QuitSignal.h"
#include "app/SimReport.h"
#include "app/SimWorkers.h"
#include "core/GameDB.h"
#include "core/HuntMode.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"

namespace ws {

namespace {

// A seed of its own for every hunt, from the run's seed and the hunt's place.
uint64_t mix(uint64_t x) { return Random::mix(x); }

GameDB gameData() {
  return GameDB::fromFile(Paths::assetsDir() / "Resources" / "AssetsBundle" / "Data.json");
}

}  // namespace

bool SimCommand::levelRange(int& from, int& to, std::string* why) const {
  if (!sim_.sweep.empty()) {
    size_t dots = sim_.sweep.find("..");
    try {
      if (dots == std::string::npos) throw std::invalid_argument("no ..");
      // stoi stops quietly at the first character it cannot read, so each number must use up its
      // whole text. For "1..10x" the rest is "10x", used comes back as 2 of 3 and the sweep is
      // refused. An empty or overflowing number makes stoi throw into the same catch.
      size_t used = 0;
      from = std::stoi(sim_.sweep.substr(0, dots), &used);
      if (used != dots) throw std::invalid_argument("junk");
      std::string rest = sim_.sweep.substr(dots + 2);
      to = std::stoi(rest, &used);
      if (used != rest.size()) throw std::invalid_argument("junk");
    } catch (const std::exception&) {
      *why = "--sweep " + sim_.sweep + ": write it as FROM..TO, for example 1..100";
      return false;
    }
  } else {
    from = to = sim_.level > 0 ? sim_.level : 1;
  }
  // Negative numbers parse, so a sweep such as -2..5 gets this far and is turned down here. The
  // upper limit needs the game data and is checked in plan().
  if (from < 1 || to < from) {
    *why = fmt::format("--sweep {}..{}: the levels run from 1 upward, the first no higher than the last", from, to);
    return false;
  }
  return true;
}

std::vector<BotSkill> SimCommand::skills(std::string* why) const {
  std::vector<BotSkill> out;
  for (const std::string& text : sim_.skills) {
    std::optional<BotSkill> skill = BotSkill::parse(text);
    if (!skill) {
      *why = "--skill " + text + ": not novice, average, expert or AIM,REACTION,DECLINE (degrees, seconds, 0 to 1)";
      return {};
    }
    out.push_back(*skill);
  }
  // Filling in the default keeps a good result from ever being empty, so plan() can take an empty
  // list to mean a bad skill.
  if (out.empty()) out.push_back(BotSkill::average());
  return out;
}

std::vector<HuntSpec> SimCommand::plan(std::string* why) const {
  int from = 0, to = 0;
  if (!levelRange(from, to, why)) return {};
  std::vector<BotSkill> bots = skills(why);
  if (bots.empty()) return {};
  GameDB data = gameData();
  const int levels = static_cast<int>(data.levels.size());
  if (to > levels) {
    *why = fmt::format("level {}: the game has levels 1 to {}", to, levels);
    return {};
  }
  // The top of the range decides: levels 1..10 at player level 5 refuse the whole plan, not just
  // the locked levels. At 0 the check is skipped, since each hunt then plays at its own level's
  // number.
  if (sim_.playerLevel > 0 && sim_.playerLevel < to) {
    *why = fmt::format("--player-level {}: level {} is locked at that player level", sim_.playerLevel, to);
    return {};
  }
  if (sim_.weapon > 0 && std::none_of(data.guns.begin(), data.guns.end(), [&](const auto& g) { return g->ID == sim_.weapon; })) {
    std::string ids;
    for (const auto& g : data.guns) ids += (ids.empty() ? "" : ", ") + std::to_string(g->ID);
    *why = fmt::format("--weapon {}: the weapons are {}", sim_.weapon, ids);
    return {};
  }
  std::vector<HuntSpec> hunts;
  for (size_t s = 0; s < bots.size(); ++s)
    for (int level = from; level <= to; ++level)
      for (int h = 0; h < sim_.hunts; ++h) {
        HuntSpec spec;
        // The job number is the spec's index in the returned list.
        spec.job = static_cast<int>(hunts.size());
        spec.level = level;
        spec.playerLevel = sim_.playerLevel > 0 ? sim_.playerLevel : level;
        spec.damageLevel = sim_.damageLevel;
        spec.goldLevel = sim_.goldLevel;
        spec.weapon = sim_.weapon;
        spec.realistic = sim_.mode == HuntMode::kRealistic;
        spec.skill = bots[s];
        // Only the spec's copy is renamed: the results table shows the longer name, while the
        // replay file below keeps the plain one from bots[s].
        if (sim_.aim == "middle") {
          spec.skill.aimsAtMiddle = true;
          spec.skill.name += " aiming at the middle";
        }
        // Skill index, level and hunt number sit in separate bit ranges, so they cannot collide
        // while level and hunt stay below 2^20: skill 1, level 3, hunt 2 give 2^40 + 3 * 2^20 + 2.
        // The range and the upgrade levels play no part, so level 5 gets the same seeds alone or
        // within a sweep. Moving a skill in the list does change its seeds.
        spec.seed = mix(app_.seed ^ mix((static_cast<uint64_t>(s) << 40) ^ (static_cast<uint64_t>(level) << 20) ^
                                        static_cast<uint64_t>(h)));
        if (app_.fixedDt > 0) spec.dt = app_.fixedDt;
        if (!sim_.recordDir.empty())
          spec.replayFile = std::filesystem::path(sim_.recordDir) /
                            fmt::format("{}-level{:03}-hunt{:03}.replay", bots[s].name, level, h + 1);
        hunts.push_back(spec);
      }
  return hunts;
}

int SimCommand::run() {
  QuitSignal::install();
  std::string why;
  std::vector<HuntSpec> hunts = plan(&why);
  // A hunt count of zero or less gives an empty plan without a reason, hence the fallback text.
  if (hunts.empty()) {
    std::cerr << (why.empty() ? "Nothing to simulate." : why) << std::endl;
    return ExitStatus::kUsage;
  }
  // SimHunt only logs a warning when a replay cannot be opened, so a folder that cannot be made
  // has to stop the run before hunts are played unrecorded.
  if (!sim_.recordDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(sim_.recordDir, ec);
    if (ec) {
      std::cerr << sim_.recordDir << ": the replay folder cannot be made: " << ec.message() << std::endl;
      return 1;
    }
  }
  // hardware_concurrency may return 0 when the number of cores is unknown, so at least one worker
  // is asked for.
  int jobs = sim_.jobs > 0 ? sim_.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  ProgressBar bar(static_cast<int>(hunts.size()), "hunts");
  const auto started = std::chrono::steady_clock::now();
  SimWorkers::Outcome outcome = SimWorkers::run(hunts, jobs, [&](int done) { bar.update(done); });
  bar.finish();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // An incomplete run prints no table, and the exit status tells a failed hunt (2) from other
  // trouble (1).
  if (!outcome.complete) {
    std::cerr << "The simulation stopped: " << outcome.problem << "." << std::endl;
    return outcome.huntFailed ? 2 : 1;
  }

  // Sum up each skill's levels in the plan's order.
  std::vector<LevelStats> rows;
  // The map sorts by skill name, so the order list keeps the keys as first met in the plan. A
  // skill asked for twice shares its keys, and its hunts are summed in the same rows.
  std::map<std::pair<std::string, int>, std::vector<HuntResult>> groups;
  std::vector<std::pair<std::string, int>> order;
  for (size_t i = 0; i < hunts.size(); ++i) {
    auto key = std::make_pair(hunts[i].skill.name, hunts[i].level);
    if (!groups.count(key)) order.push_back(key);
    groups[key].push_back(outcome.results[i]);
  }
  for (const auto& key : order) rows.push_back(LevelStats::of(key.first, key.second, groups[key]));

  std::string skillShown;
  for (const LevelStats& r : rows) {
    // One heading per skill is enough because the plan keeps all of a skill's levels together.
    if (r.skill != skillShown) {
      if (!skillShown.empty()) std::cout << "\n";
      skillShown = r.skill;
      std::cout << "Skill " << r.skill << ", " << r.hunts
                << " hunts a level (gold+2x: gold won, the doubling offer included where it was taken):\n"
                << LevelStats::tableHeader() << "\n";
    }
    std::cout << r.tableRow() << "\n";
  }
  // No more workers are counted than there are hunts. 40 hunts in 10 s with 4 jobs print 1.00
  // hunts/s per worker.
  std::cout << fmt::format("{} hunts in {:.1f} s on {} workers: {:.2f} hunts/s per worker, at most {:.0f} MB a worker\n",
                           hunts.size(), seconds, std::min<size_t>(static_cast<size_t>(jobs), hunts.size()),
                           hunts.size() / seconds / std::min<size_t>(static_cast<size_t>(jobs), hunts.size()),
                           outcome.peakKilobytesPerWorker / 1024.0);
  std::cout.flush();

  if (!sim_.csv.empty()) {
    std::string error;
    if (!Files::writeAtomic(sim_.csv, SimReport::csv(rows), &error)) {
      std::cerr << sim_.csv << ": " << error << std::endl;
      return 1;
    }
  }
  if (!sim_.report.empty()) {
    std::string error;
    if (!SimReport::write(sim_.report, rows, sim_.command, &error)) {
      std::cerr << error << std::endl;
      return 1;
    }
    std::cout << "Report in " << sim_.report << " (summary.md, sim.svg, sim.csv)" << std::endl;
  }
  return 0;
}

}  // namespace ws
