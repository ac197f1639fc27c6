// The balance simulator and replays as a designer runs them: the same seed gives the same
// figures whatever the number of workers, the report's files, and recorded hunts that play back
// to the same end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "app/GameRunner.h"
#include "platform/core/Files.h"

namespace ws::test {

namespace {

std::vector<std::string> csvLines(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::istringstream in(Files::readText(file).value_or(""));
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string outcomeOf(const GameRun& r) {
  // "Replay FILE: level 1, score ..., as recorded": the part after the file name.
  size_t colon = r.out.rfind(": level");
  return colon == std::string::npos ? "" : r.out.substr(colon);
}

}  // namespace

class SimulatorTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(executable())) GTEST_SKIP() << "the wildscope executable is not built";
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::path(testing::TempDir()) / "wildscope-sim-tests" / info->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  std::filesystem::path dir;
};

TEST_F(SimulatorTest, TheSameSeedGivesTheSameCsvWhateverTheNumberOfWorkers) {
  const std::vector<std::string> sweep = {"--seed", "7", "sim", "--sweep", "1..2", "--hunts", "2", "--csv"};
  std::vector<std::string> one = sweep, three = sweep;
  one.insert(one.end(), {(dir / "one.csv").string(), "--jobs", "1"});
  three.insert(three.end(), {(dir / "three.csv").string(), "--jobs", "3"});
  GameRun a = runGame(one);
  GameRun b = runGame(three);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> rows = csvLines(dir / "one.csv");
  EXPECT_EQ(rows, csvLines(dir / "three.csv"));

  // One row per level under named columns.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].rfind("skill,level,hunts,animals,target_score,win_rate,", 0), 0u) << rows[0];
  EXPECT_EQ(rows[1].rfind("average,1,2,", 0), 0u) << rows[1];
  EXPECT_EQ(rows[2].rfind("average,2,2,", 0), 0u) << rows[2];
  // The table on the terminal has the same levels; no progress bar goes into a file.
  EXPECT_NE(a.out.find("Skill average, 2 hunts a level"), std::string::npos) << a.out;
  EXPECT_EQ(a.err.find("hunts/s, "), std::string::npos) << a.err;
}

TEST_F(SimulatorTest, OptionsThatMakeNoSenseAreRefusedAsACommandLineMistake) {
  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  const Case cases[] = {
      {{"sim", "--sweep", "5..2"}, "--sweep 5..2"},
      {{"sim", "--sweep", "5..1"}, "--sweep 5..1"},
      {{"sim", "--sweep", "0..2"}, "--sweep 0..2"},
      {{"sim", "--sweep", "1..1000"}, "levels 1 to 100"},
      {{"sim", "--sweep", "abc"}, "FROM..TO"},
      {{"sim", "--sweep", "1-3"}, "FROM..TO"},
      {{"sim", "--level", "101"}, "levels 1 to 100"},
      {{"sim", "--level", "999"}, "levels 1 to 100"},
      {{"sim", "--level", "0"}, "\"0\" must be a whole number from 1 to 2147483647"},
      {{"sim", "--level", "4", "--player-level", "2"}, "locked"},
      {{"sim", "--level", "3", "--player-level", "1"}, "locked"},
      {{"sim", "--weapon", "77"}, "--weapon 77"},
      {{"sim", "--weapon", "5"}, "--weapon 5"},
      {{"sim", "--skill", "godlike"}, "--skill godlike"},
      {{"sim", "--skill", "bogus"}, "--skill bogus"},
      {{"sim", "--skill", "nan,nan,nan"}, "--skill nan,nan,nan"},
      {{"sim", "--skill", "-5,-5,-5"}, "--skill -5,-5,-5"},
      {{"sim", "--hunts", "0"}, "\"0\" must be a whole number from 1 to 100000"},
      {{"sim", "--damage-level", "16"}, "\"16\" must be a whole number from 0 to 15"},
      {{"sim", "--career", "--to", "101"}, "--to 101: the game has levels 1 to 100"},
      {{"sim", "--career", "--offers", "1.5"}, "\"1.5\" must be a number from 0 to 1"},
      {{"sim", "--career", "--buy", "all"}, "--buy"},
      {{"sim", "--career", "--sweep", "1..3"}, "--sweep"},
      {{"sim", "--to", "5"}, "--career"},
  };
  for (const Case& c : cases) {
    GameRun r = runGame(c.args);
    EXPECT_EQ(r.status, 64) << c.said << "\n" << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    // Ranges read as a person writes them, not as the largest floating-point number.
    EXPECT_EQ(r.err.find("17976931348623157"), std::string::npos) << r.err;
  }
}

// A career keeps its profile from hunt to hunt: what one hunt wins, the next one holds, and a
// lost level comes back until it is won. The same seed gives the same careers whatever --jobs.
TEST_F(SimulatorTest, CareersCarryTheirProfileFromLevelToLevelAndComeOutTheSameOnAnyNumberOfWorkers) {
  const std::vector<std::string> career = {"--seed", "5", "sim", "--career", "--to", "2", "--careers", "2"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = career;
    args.insert(args.end(), extra.begin(), extra.end());
    return runGame(args);
  };
  GameRun one = with({"--jobs", "1", "--csv", (dir / "one.csv").string()});
  GameRun two = with({"--jobs", "2", "--report", (dir / "report").string()});
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(two.status, 0) << two.err;
  const std::vector<std::string> rows = csvLines(dir / "one.csv");
  EXPECT_EQ(rows, csvLines(dir / "report" / "career.csv"));
  ASSERT_EQ(rows.size(), 3u);  // a header and levels 1 and 2
  EXPECT_EQ(rows[0].rfind("skill,level,careers,attempts,wins,win_rate,win_low,win_high,", 0), 0u) << rows[0];
  for (int level = 1; level <= 2; ++level) EXPECT_EQ(rows[level].rfind(fmt::format("average,{},2,", level), 0), 0u) << rows[level];
  for (const char* name : {"career.csv", "careers.csv", "career.svg", "summary.md"})
    EXPECT_TRUE(std::filesystem::exists(dir / "report" / name)) << name;
  // Both careers won both levels and got stuck nowhere.
  const std::vector<std::string> careers = csvLines(dir / "report" / "careers.csv");
  ASSERT_EQ(careers.size(), 3u);
  EXPECT_EQ(careers[1].rfind("average,1,2,0,", 0), 0u) << careers[1];
  EXPECT_EQ(careers[2].rfind("average,2,2,0,", 0), 0u) << careers[2];
  EXPECT_NE(one.out.find("through the last level:"), std::string::npos) << one.out;
  const std::string summary = Files::readText(dir / "report" / "summary.md").value_or("");
  EXPECT_NE(summary.find("## Levels won less than 40% of the time"), std::string::npos) << summary;
}

TEST_F(SimulatorTest, ARecordedHuntReplaysToTheSameEndHeadlessAndOffscreen) {
  // The demo bot's first 1000 frames: the start screen, the home screen and the hunt up to its
  // first kill (drawing offscreen is slow, so not the whole hunt).
  const std::string replay = (dir / "demo.replay").string();
  GameRun recorded = runGame({"--data-dir", (dir / "data").string(), "--headless", "play", "--autoplay", "--frames",
                              "1000", "--record", replay});
  ASSERT_NE(recorded.out.find("Replay written"), std::string::npos) << recorded.out << recorded.err;
  GameRun headless = runGame({"--headless", "play", "--replay", replay});
  EXPECT_EQ(headless.status, 0) << headless.out << headless.err;
  EXPECT_NE(headless.out.find(", as recorded"), std::string::npos) << headless.out;
  GameRun offscreen = runGame({"--offscreen", "play", "--replay", replay, "--shots", (dir / "shots").string()});
  EXPECT_EQ(offscreen.status, 0) << offscreen.out << offscreen.err;
  EXPECT_EQ(outcomeOf(offscreen), outcomeOf(headless));
  // The bot had killed by then, so the comparison is about a real hunt.
  EXPECT_EQ(outcomeOf(headless).find(" 0 kills"), std::string::npos) << headless.out;
}

TEST_F(SimulatorTest, TheSimulatorKeepsEveryHuntsReplayAndTheReport) {
  GameRun r = runGame({"sim", "--level", "1", "--hunts", "2", "--jobs", "2", "--skill", "expert", "--record-dir",
                       (dir / "replays").string(), "--report", (dir / "report").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"sim.csv", "sim.svg", "summary.md"})
    EXPECT_TRUE(std::filesystem::exists(dir / "report" / name)) << name;
  const std::filesystem::path second = dir / "replays" / "expert-level001-hunt002.replay";
  ASSERT_TRUE(std::filesystem::exists(second));
  GameRun replayed = runGame({"--headless", "play", "--replay", second.string()});
  EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
  EXPECT_NE(replayed.out.find(", as recorded"), std::string::npos) << replayed.out;
}

TEST_F(SimulatorTest, ARealisticHuntsSwayingScopeReplaysAsRecorded) {
  // The scope sways through the seeded random source and the bot holds its breath to fire: the
  // replay of its hunt sees the same sway and comes out the same.
  GameRun r = runGame({"--seed", "5", "sim", "--level", "3", "--hunts", "1", "--jobs", "1", "--mode", "realistic",
                       "--record-dir", (dir / "replays").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::filesystem::path hunt = dir / "replays" / "average-level003-hunt001.replay";
  ASSERT_TRUE(std::filesystem::exists(hunt));
  GameRun replayed = runGame({"--headless", "play", "--replay", hunt.string()});
  EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
  EXPECT_NE(replayed.out.find(", as recorded"), std::string::npos) << replayed.out;
}

TEST_F(SimulatorTest, AHunterWithASteadyHandWaitsUntilItsSightIsOnASmallAnimal) {
  // Level 2 brings the rabbit: a sight that merely comes near it misses. A hunter without aim
  // error fires once the sight is well inside the animal, so nearly every shot counts and it
  // wins every hunt.
  const std::filesystem::path csv = dir / "steady.csv";
  GameRun r = runGame({"--seed", "1", "sim", "--level", "2", "--hunts", "3", "--jobs", "3", "--skill", "0,0.2,0",
                       "--csv", csv.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> rows = csvLines(csv);
  ASSERT_EQ(rows.size(), 2u);
  std::vector<std::string> cells;
  std::istringstream row(rows[1]);
  for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
  ASSERT_GE(cells.size(), 14u) << rows[1];
  EXPECT_EQ(cells[5], "1.0000") << "win rate: " << rows[1];
  const double shotsPerKill = std::stod(cells[12]), hitsPerKill = std::stod(cells[13]);
  EXPECT_GT(hitsPerKill, 0) << rows[1];
  EXPECT_LE(shotsPerKill, 1.5 * hitsPerKill) << rows[1];
}

TEST_F(SimulatorTest, InARealisticHuntTheHeartPaysMoreThanTheMiddleOfTheBody) {
  // A steady hunter kills the deer of level 1 with one shot either way; only the one aiming at
  // the heart earns the clean vital kill's bonus gold.
  auto goldWon = [&](const std::string& aim) {
    const std::filesystem::path csv = dir / (aim + ".csv");
    GameRun r = runGame({"--seed", "3", "sim", "--level", "1", "--hunts", "2", "--jobs", "2", "--skill", "0,0.2,0",
                         "--mode", "realistic", "--aim", aim, "--csv", csv.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> rows = csvLines(csv);
    std::vector<std::string> cells;
    if (rows.size() == 2) {
      std::istringstream row(rows[1]);
      for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    }
    EXPECT_GE(cells.size(), 14u) << aim;
    if (cells.size() < 14) return 0.0;
    EXPECT_EQ(cells[5], "1.0000") << aim << " win rate: " << rows[1];
    return std::stod(cells[11]);
  };
  const double heart = goldWon("heart"), middle = goldWon("middle");
  EXPECT_GT(heart, middle);
  EXPECT_GT(middle, 0);
}

TEST_F(SimulatorTest, ADamagedReplayIsRefusedWithItsLineNumber) {
  const std::filesystem::path file = dir / "damaged.replay";
  std::ofstream(file) << "{\"wildscopeReplay\":1,\"seed\":1,\"dt\":0.0166,\"width\":1280,\"height\":720,"
                         "\"clock\":\"2026-04-18 09:00:00\",\"level\":1,\"settings\":{},\"profile\":\"{}\"}\n"
                         "{\"f\":3,\"in\":[[\"d\",640,360,0]]}\n"
                         "{\"f\":4,\"in\":[[\"u\",640,36\n";
  GameRun r = runGame({"--headless", "play", "--replay", file.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

// A stop sent to the simulator alone (kill, a job's time limit) stops its workers as well, at
// once, and it says so in one line with a failing status rather than reporting a finished run.
TEST_F(SimulatorTest, ASignalStopsEveryWorkerAndIsReportedAsSuch) {
  const std::filesystem::path replays = dir / "replays";
  const std::string err = (dir / "sim.err").string();
  pid_t pid = fork();
  if (pid == 0) {
    FILE* f = std::freopen("/dev/null", "w", stdout);
    FILE* g = std::freopen(err.c_str(), "w", stderr);
    (void)f;
    (void)g;
    std::string exe = executable().string(), rec = replays.string();
    execl(exe.c_str(), exe.c_str(), "sim", "--sweep", "1..10", "--hunts", "100", "--jobs", "2", "--record-dir",
          rec.c_str(), nullptr);
    _exit(127);
  }
  // Hunting has begun once a replay file is there.
  bool hunting = false;
  for (int i = 0; i < 600 && !hunting; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::error_code ec;
    hunting = std::filesystem::exists(replays, ec) && !std::filesystem::is_empty(replays, ec);
  }
  kill(pid, SIGTERM);
  const auto sent = std::chrono::steady_clock::now();
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  ASSERT_TRUE(hunting) << "no hunt began";
  ASSERT_TRUE(WIFEXITED(status)) << "the simulator was killed by the signal instead of stopping";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Its workers would have hunted on for minutes.
  EXPECT_LT(seconds, 60) << "the workers went on after the signal";
  const std::string said = Files::readText(err).value_or("");
  EXPECT_NE(said.find("The simulation stopped: it was interrupted by a signal (Terminated) after"), std::string::npos)
      << said;
  EXPECT_EQ(said.find("out of time"), std::string::npos) << said;
}

}  // namespace ws::test
