// Soak run: one game process plays hunt after hunt through the bot's real input, headless, and
// watches for what a long session wears down: resident memory that keeps growing, a profile on
// disk that no longer loads or falls behind the one in play, a hunt that gets stuck.
//
//   soak [HUNTS]   (default 300; memory is compared between hunt 50 and the last)
//
// The hunts go round levels 1 to 50, so by hunt 50 every level's content has been loaded once
// and any later growth is what the game fails to give back.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "app/DemoHunter.h"
#include "app/QuitSignal.h"
#include "app/RunSession.h"
#include "app/SimulatedClock.h"
#include "core/IOhelper.h"
#include "core/PlayerInfo.h"
#include "core/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace {

constexpr int kDefaultHunts = 300;
constexpr int kWarmHunts = 50;       // the memory figure everything later is compared with
constexpr int kLevelsVisited = 10;   // hunts cycle through levels 1 .. this
constexpr double kGrowthAllowed = 0.05;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrameLimitPerHunt = 60 * 60 * 20;  // 20 game minutes: far past any level's length

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The profile as the game would load it at its next start: it must load as it is, needing no
// repair, and hold everything the running game has.
std::string profileProblem(const std::filesystem::path& folder) {
  ws::IOhelper::ReadResult read = ws::IOhelper::GteData(folder);
  if (read.kind != ws::IOhelper::ReadResult::Kind::Loaded)
    return read.kind == ws::IOhelper::ReadResult::Kind::Missing ? "the profile is missing" : "unreadable: " + read.problem;
  if (!read.repairs.empty()) return "the game had to repair it: " + read.repairs.front();
  if (!(read.data == ws::SaveManager::Get()->PlayerInfo))
    return "it differs from the profile in play: on disk " + read.data.ToJson() + ", in play " +
           ws::SaveManager::Get()->PlayerInfo.ToJson();
  return {};
}

ws::Replay::Start startOfSoak() {
  ws::Replay::Start start;
  start.seed = 20261224;
  start.dt = kStep;
  start.clock = ws::SimulatedClock::defaultStart();
  ws::PlayerInfo profile;
  profile.Level = kLevelsVisited;  // every visited level open from the start
  start.profile = profile.ToJson();
  return start;
}

int parseHunts(int argc, char** argv) {
  if (argc < 2) return kDefaultHunts;
  int hunts = 0;
  const std::string text = argv[1];
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), hunts);
  if (ec != std::errc() || end != text.data() + text.size() || hunts < kWarmHunts) return -1;
  return hunts;
}

int soak(int hunts, const std::filesystem::path& folder) {
  ws::Engine engine;
  const ws::Replay::Start start = startOfSoak();
  ws::RunSession session(engine, folder, start, "headless");
  ws::DemoHunter hunter(engine);
  double warmMegabytes = 0;
  int wins = 0;
  for (int hunt = 1; hunt <= hunts && !ws::QuitSignal::received(); ++hunt) {
    hunter.chooseLevel((hunt - 1) % kLevelsVisited + 1);
    hunter.nextRound();
    for (int frame = 0; frame < kFrameLimitPerHunt && !hunter.done() && !ws::QuitSignal::received(); ++frame) {
      hunter.beforeFrame();
      session.step(kStep);
    }
    if (ws::QuitSignal::received()) break;
    if (!hunter.round().finished) {
      std::printf("soak: hunt %d got stuck: %s\n", hunt, hunter.summary().c_str());
      return 1;
    }
    if (std::string problem = profileProblem(folder); !problem.empty()) {
      std::printf("soak: after hunt %d the saved profile is wrong: %s\n", hunt, problem.c_str());
      return 1;
    }
    wins += hunter.round().stars > 0;
    if (hunt == kWarmHunts) warmMegabytes = residentMegabytes();
    if (hunt % 25 == 0) std::printf("soak: hunt %d, %.1f MB resident\n", hunt, residentMegabytes());
    std::fflush(stdout);
  }
  if (ws::QuitSignal::received()) {
    std::printf("soak: stopped by a signal before the last hunt\n");
    return 1;
  }
  engine.applicationQuit();
  const double lastMegabytes = residentMegabytes();
  const double growth = lastMegabytes / warmMegabytes - 1;
  std::printf("soak: %d hunts (%d won), resident memory %.1f MB after hunt %d and %.1f MB after hunt %d: %+.1f %%\n",
              hunts, wins, warmMegabytes, kWarmHunts, lastMegabytes, hunts, growth * 100);
  if (growth >= kGrowthAllowed) {
    std::printf("soak: memory grew by more than %.0f %%\n", kGrowthAllowed * 100);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int hunts = parseHunts(argc, argv);
  if (hunts < 0) {
    std::fprintf(stderr, "usage: soak [HUNTS], at least %d\n", kWarmHunts);
    return 64;
  }
  ws::Log::init("warn");
  ws::QuitSignal::install();
  const std::filesystem::path folder = ws::RunSession::freshFolder("wildscope-soak-");
  int status = soak(hunts, folder);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return status;
}
