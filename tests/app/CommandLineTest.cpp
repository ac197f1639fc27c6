// The wildscope executable as a user runs it: the demo hunt without rendering, the profile
// commands, and a quit signal in the middle of a game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameRunner.h"
#include "platform/core/Files.h"

namespace ws::test {

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

}  // namespace

class CommandLineTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(executable())) GTEST_SKIP() << "the wildscope executable is not built";
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::path(testing::TempDir()) / "wildscope-cli-tests" / info->name();
    std::filesystem::remove_all(dataDir);
  }
  std::filesystem::path dataDir;
};

TEST_F(CommandLineTest, TheHelpNamesEveryCommandAndOptionOfTheReadme) {
  const auto readme = Files::readText(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "README.md");
  ASSERT_TRUE(readme);
  const size_t from = readme->find("## Command line");
  ASSERT_NE(from, std::string::npos);
  const std::string section = readme->substr(from, readme->find("\n## ", from + 1) - from);
  GameRun help = runGame({"--help"});
  EXPECT_EQ(help.status, 0);
  std::set<std::string> named;
  // Every --option written in the section, and every command that opens a row of its table.
  const std::regex option("--[a-z][a-z-]*");
  for (std::sregex_iterator it(section.begin(), section.end(), option), end; it != end; ++it)
    named.insert(it->str());
  const std::regex command("^\\| `([a-z]+(?: (?:show|reset))?)");
  for (const std::string& line : lines(section))
    if (std::smatch m; std::regex_search(line, m, command)) named.insert("  " + m[1].str());
  ASSERT_GT(named.size(), 10u);
  for (const std::string& name : named) EXPECT_NE(help.out.find(name), std::string::npos) << name << " is not in --help";
  GameRun version = runGame({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("wildscope ", 0), 0u) << version.out;
}

TEST_F(CommandLineTest, TheHeadlessDemoEndsByItselfWithOneLineAndKeepsTheProgress) {
  GameRun r = runGame({"--data-dir", dataDir.string(), "play", "--headless", "--autoplay"});
  EXPECT_EQ(r.status, 0) << r.out;
  std::vector<std::string> out = lines(r.out);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back().rfind("Level 1: score 22 of 22, 3 stars, ", 0), 0u) << out.back();
  EXPECT_NE(out.back().find(" gold won"), std::string::npos);

  GameRun shown = runGame({"--data-dir", dataDir.string(), "profile", "show"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.out.find("\"Level\": 2"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("\"Star\": 3"), std::string::npos) << shown.out;
}

TEST_F(CommandLineTest, ProfileShowAndReset) {
  GameRun none = runGame({"--data-dir", dataDir.string(), "profile", "show"});
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.out.find("No profile yet"), std::string::npos) << none.out;
  EXPECT_FALSE(std::filesystem::exists(dataDir / "Data")) << "showing made a profile";

  GameRun made = runGame({"--data-dir", dataDir.string(), "profile", "reset"});
  EXPECT_EQ(made.status, 0);
  ASSERT_TRUE(std::filesystem::exists(dataDir / "Data"));
  GameRun fresh = runGame({"--data-dir", dataDir.string(), "profile", "show"});
  EXPECT_EQ(fresh.status, 0);
  // The stored key order, a new profile's values.
  EXPECT_EQ(fresh.out.find("\"Level\": 1"), fresh.out.find('"'));
  EXPECT_NE(fresh.out.find("\"mainWeapon\": 1000"), std::string::npos);

  // A profile that cannot be read is reported, and a reset keeps it beside the new one.
  { std::ofstream(dataDir / "Data") << "not a profile"; }
  GameRun broken = runGame({"--data-dir", dataDir.string(), "profile", "show"});
  EXPECT_EQ(broken.status, 1);
  GameRun reset = runGame({"--data-dir", dataDir.string(), "profile", "reset"});
  EXPECT_EQ(reset.status, 0);
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dataDir))
    if (e.path().filename().string().rfind("Data.before-reset-", 0) == 0) {
      ++kept;
      EXPECT_EQ(Files::readText(e.path()).value_or(""), "not a profile");
    }
  EXPECT_EQ(kept, 1);
}

TEST_F(CommandLineTest, AQuitSignalEndsTheGameAndWritesTheProfile) {
  std::filesystem::create_directories(dataDir);
  std::filesystem::path events = dataDir / "events.jsonl";
  pid_t pid = fork();
  if (pid == 0) {
    FILE* f = std::freopen("/dev/null", "w", stdout);
    (void)f;
    std::string exe = executable().string(), dir = dataDir.string();
    execl(exe.c_str(), exe.c_str(), "--data-dir", dir.c_str(), "play", "--headless", "--autoplay", nullptr);
    _exit(127);
  }
  // Once the first level has started, ask the game to stop.
  bool started = false;
  for (int i = 0; i < 600 && !started; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    started = Files::readText(events).value_or("").find("af_level_achieved") != std::string::npos;
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(started) << "the level never started";
  ASSERT_TRUE(WIFEXITED(status)) << "the game was killed by the signal instead of quitting";
  std::string log = Files::readText(events).value_or("");
  EXPECT_NE(log.find("ExitGame"), std::string::npos) << "the game did not quit properly";
  EXPECT_TRUE(std::filesystem::exists(dataDir / "Data"));
}

}  // namespace ws::test
