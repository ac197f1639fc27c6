// The wildscope executable as a user runs it: the demo hunt without rendering, the profile
// commands, and a quit signal in the middle of a game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameRunner.h"
#include "core/Constant.h"
#include "core/StringEncryption.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "SourceTree.h"

namespace ws::test {

namespace {

// Starts the built executable as a child process and judges it from outside, by its exit status,
// its two output streams and the files it leaves. Most tests go through runGame, which waits for
// the child to end; two fork for themselves because they must act while the game is still running.
// The fixture names a data folder per test and clears it beforehand, and the tests then plant a
// profile, a settings file or a damaged copy of the content there or nearby before the run.
// Settings that travel by environment variable are set in the test process just before the run, so
// that the child inherits them.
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
    // A skip in SetUp also keeps the test body from running, so no test sees an empty dataDir.
    if (!std::filesystem::exists(executable())) GTEST_SKIP() << "the wildscope executable is not built";
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // A parameterized test has a slash in its name, as in
    // "ReadsAsTheGameDoesAndWritesNothing/fifo", so each of its cases gets a nested folder of its
    // own.
    dataDir = std::filesystem::path(testing::TempDir()) / "wildscope-cli-tests" / info->name();
    // Clears what an earlier run left. The folder is not made again here: a test that plants files
    // creates it first, and the others leave that to the game.
    std::filesystem::remove_all(dataDir);
  }
  std::filesystem::path dataDir;
};

TEST_F(CommandLineTest, TheHelpNamesEveryCommandAndOptionOfTheReadme) {
  const auto readme = Files::readText(ws::test::sourceTree() / "README.md");
  ASSERT_TRUE(readme);
  const size_t from = readme->find("## Command line");
  ASSERT_NE(from, std::string::npos);
  // If no further "## " heading follows, find gives npos; the count is then still huge and substr
  // cuts at the end of the text, so the section runs to the end of the file.
  const std::string section = readme->substr(from, readme->find("\n## ", from + 1) - from);
  GameRun help = runGame({"--help"});
  EXPECT_EQ(help.status, 0);
  std::set<std::string> named;
  // Every --option written in the section, and every command that opens a row of its table.
  const std::regex option("--[a-z][a-z-]*");
  for (std::sregex_iterator it(section.begin(), section.end(), option), end; it != end; ++it)
    named.insert(it->str());
  // Only the first code span of a table row counts: "| `profile show`" gives "profile show", while
  // "| `play --headless`" gives "play".
  const std::regex command("^\\| `([a-z]+(?: (?:show|reset))?)");
  // The two spaces put before a command make the search look for an indented entry of the help,
  // not for the bare word, which could stand in any sentence.
  for (const std::string& line : lines(section))
    if (std::smatch m; std::regex_search(line, m, command)) named.insert("  " + m[1].str());
  // Guards against passing on nothing: if the section changed its layout and the patterns stopped
  // matching, the loop below would have no names to check.
  ASSERT_GT(named.size(), 10u);
  for (const std::string& name : named) EXPECT_NE(help.out.find(name), std::string::npos) << name << " is not in --help";
  // And the other way round: every option the help names (its footer lists each command's), and
  // every value of a choice it lists ("TEXT:{trace,debug,...}"), is in the section.
  for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end; it != end; ++it)
    EXPECT_NE(section.find(it->str()), std::string::npos) << it->str() << " is in --help but not in the README";
  const std::regex choices("\\{([a-z,]+)\\}");
  for (std::sregex_iterator it(help.out.begin(), help.out.end(), choices), end; it != end; ++it) {
    // Group 1 is the text between the braces, so "{trace,debug}" is split at the comma into
    // "trace" and "debug", and each is looked up alone.
    std::istringstream values((*it)[1].str());
    for (std::string value; std::getline(values, value, ',');)
      EXPECT_NE(section.find(value), std::string::npos) << value << " (" << it->str() << ") is not in the README";
  }
  GameRun version = runGame({"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind with start position 0 can only match at the very beginning, so this is a test for a
  // prefix. The same idiom serves throughout the tests.
  EXPECT_EQ(version.out.rfind("wildscope ", 0), 0u) << version.out;
}

TEST_F(CommandLineTest, TheHeadlessDemoEndsByItselfWithOneLineAndKeepsTheProgressInItsOwnFolder) {
  // The folder given to --shots also receives the demo's own profile, which is why the second run
  // below names it as its data folder. The log still goes to dataDir.
  const std::filesystem::path demo = dataDir / "demo";
  GameRun r = runGame({"--data-dir", dataDir.string(), "play", "--headless", "--autoplay", "--shots", demo.string()});
  EXPECT_EQ(r.status, 0) << r.out;
  std::vector<std::string> out = lines(r.out);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back().rfind("Level 1: score 22 of 22, 3 stars, ", 0), 0u) << out.back();
  EXPECT_NE(out.back().find(" gold won"), std::string::npos);
  const std::string log = Files::readText(dataDir / "wildscope.log").value_or("");
  EXPECT_NE(log.find("scene HomeScene loaded"), std::string::npos) << "the log is kept in the data folder";
  EXPECT_NE(log.find("[info] ads service initialised"), std::string::npos) << "news is not an error";
  EXPECT_FALSE(std::filesystem::exists(dataDir / "Data")) << "the demo made a profile in the player's folder";

  GameRun shown = runGame({"--data-dir", demo.string(), "profile", "show"});
  EXPECT_EQ(shown.status, 0);
  // Level 1 was finished with three stars, so the stored level has moved on to 2 and the star
  // entry holds 3.
  EXPECT_NE(shown.out.find("\"Level\": 2"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("\"Star\": 3"), std::string::npos) << shown.out;
}

// A copy of the shipped content with one file broken (one folder per test process).
static std::filesystem::path brokenContent(const std::string& name, const std::string& file, const std::string& from,
                                    const std::string& to) {
  namespace fs = std::filesystem;
  // The process number keeps test processes that run side by side from deleting each other's copy.
  fs::path copy = fs::path(testing::TempDir()) / ("wildscope-broken-content-" + std::to_string(::getpid())) / name;
  fs::remove_all(copy);
  fs::create_directories(copy);
  fs::copy(Paths::assetsDir(), copy, fs::copy_options::recursive);
  // An empty `from` means that the file is to be missing altogether, not edited.
  if (from.empty()) {
    fs::remove(copy / file);
    return copy;
  }
  std::string text = Files::readText(copy / file).value_or("");
  // Only the first occurrence is changed. For Data.json that has to be the ID of the first level,
  // since the case expects the place /levels/0/ID to be named.
  size_t at = text.find(from);
  // This is an EXPECT because gtest's ASSERT macros return without a value and so cannot be used
  // in a function that returns one.
  EXPECT_NE(at, std::string::npos) << from << " in " << file;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the game is started on it.
  std::ofstream(copy / file, std::ios::trunc) << text;
  return copy;
}

TEST_F(CommandLineTest, BrokenContentStopsEveryCommandWithOneLineNamingFileAndPlace) {
  struct Case {
    const char* name;
    std::string file, from, to;
    std::vector<std::string> named;  // what the line names
  };
  // The first case leaves `from` empty and so deletes its file; the other two swap a piece of
  // text, one giving an ID the wrong type and one misspelling a key. The strings in `named` must
  // all stand in the same reported line.
  const Case cases[] = {
      {"missing template", "Resources/Npc/Deer.json", "", "", {"Npc/Deer", "Deer.json"}},
      {"bad table", "Resources/AssetsBundle/Data.json", "\"ID\": 1,", "\"ID\": \"one\",", {"Data.json", "/levels/0/ID"}},
      {"invalid scene", "Scenes/Scene_1.json", "\"components\"", "\"componentz\"", {"Scene_1.json", "/componentz"}},
  };
  const std::vector<std::vector<std::string>> commands = {
      {"play", "--headless", "--autoplay"}, {"sim"}, {"shot", "--level", "1", "--out", (dataDir / "ground.png").string()}};
  for (const Case& c : cases) {
    std::filesystem::path assets = brokenContent(c.name, c.file, c.from, c.to);
    for (const std::vector<std::string>& command : commands) {
      SCOPED_TRACE(std::string(c.name) + ", " + command.front());
      std::vector<std::string> args = {"--data-dir", (dataDir / c.name).string()};
      args.insert(args.end(), command.begin(), command.end());
      GameRun r = runGame(args, assets);
      EXPECT_EQ(r.status, 2) << r.out << r.err;
      // Other lines on the error stream are let through; only the lines reporting broken content
      // are counted, and there must be exactly one.
      int reports = 0;
      for (const std::string& line : lines(r.err)) {
        if (line.find("content is broken") == std::string::npos) continue;
        ++reports;
        for (const std::string& part : c.named) EXPECT_NE(line.find(part), std::string::npos) << line;
      }
      EXPECT_EQ(reports, 1) << r.err;
      EXPECT_EQ(r.out.find("Demo hunt"), std::string::npos) << "the hunt went on: " << r.out;
    }
    // Each copy is the whole content: keep none behind, or every run leaves a few dozen MB.
    std::filesystem::remove_all(assets);
    // The parent folder is shared by all cases of this process. Removing it fails while something
    // is still inside, and the error code overload turns that into no exception.
    std::error_code ignored;
    std::filesystem::remove(assets.parent_path(), ignored);
  }
}

TEST_F(CommandLineTest, ProfileShowAndReset) {
  // Showing must have no side effects, so neither a profile nor a log may exist after this run.
  GameRun none = runGame({"--data-dir", dataDir.string(), "profile", "show"});
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.out.find("No profile yet"), std::string::npos) << none.out;
  EXPECT_FALSE(std::filesystem::exists(dataDir / "Data")) << "showing made a profile";
  EXPECT_FALSE(std::filesystem::exists(dataDir / "wildscope.log"));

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
  // Reset has to work on the very file that show has just refused, otherwise a player with a
  // damaged profile could not start again.
  GameRun reset = runGame({"--data-dir", dataDir.string(), "profile", "reset"});
  EXPECT_EQ(reset.status, 0);
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dataDir))
    if (e.path().filename().string().rfind("Data.before-reset-", 0) == 0) {
      ++kept;
      EXPECT_EQ(Files::readText(e.path()).value_or(""), "not a profile");
    }
  EXPECT_EQ(kept, 1);

  // A second reset in the same second keeps the first backup as it is.
  { std::ofstream(dataDir / "Data") << "second"; }
  ASSERT_EQ(runGame({"--data-dir", dataDir.string(), "profile", "reset"}).status, 0);
  { std::ofstream(dataDir / "Data") << "third"; }
  ASSERT_EQ(runGame({"--data-dir", dataDir.string(), "profile", "reset"}).status, 0);
  // Directory order is unspecified, so the contents are compared as a sorted collection. A
  // multiset also keeps duplicates, so a backup stored twice would be noticed.
  std::multiset<std::string> backups;
  for (const auto& e : std::filesystem::directory_iterator(dataDir))
    if (e.path().filename().string().rfind("Data.before-reset-", 0) == 0)
      backups.insert(Files::readText(e.path()).value_or(""));
  EXPECT_EQ(backups, (std::multiset<std::string>{"not a profile", "second", "third"}));
}

// Text under the default save key gets past deciphering, so a case built with it tests what
// happens to the JSON inside. The case another_key calls EncryptDES itself with a different key.
std::string enciphered(const std::string& json) { return StringEncryption::EncryptDES(json, Constant::kDefaultSaveKey); }

// Files put in the profile's place, as `profile show` reports them: what the game would load,
// with the game's own corrections, or a refusal the game would also make (the file set aside).
struct HostileProfile {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores only.
  const char* name;
  // Gets the path where the profile belongs. The folder around it exists by then but the path
  // itself does not, so a case is free to put a pipe, a folder or a link there.
  std::function<void(const std::filesystem::path& data)> make;
  int status;
  std::string said;  // in the output (status 0) or the error (status 1)
};

// Deriving from the fixture gives each case the same SetUp, and with it an emptied folder.
class ProfileShow : public CommandLineTest, public testing::WithParamInterface<HostileProfile> {};

TEST_P(ProfileShow, ReadsAsTheGameDoesAndWritesNothing) {
  std::filesystem::create_directories(dataDir);
  GetParam().make(dataDir / "Data");
  // symlink_status does not follow links, so a dangling link counts as a link and not as missing.
  // Only the type is compared, because reading the contents would block on the pipe.
  auto before = std::filesystem::symlink_status(dataDir / "Data").type();
  GameRun r = runGame({"--data-dir", dataDir.string(), "profile", "show"});
  EXPECT_EQ(r.status, GetParam().status) << r.out << r.err;
  EXPECT_NE((r.out + r.err).find(GetParam().said), std::string::npos) << r.out << r.err;
  // Only a refusal is held to one line. With status 0 the count is compared with itself, so any
  // number of notes passes.
  EXPECT_EQ(lines(r.err).size(), GetParam().status == 0 ? lines(r.err).size() : 1u) << r.err;
  EXPECT_EQ(std::filesystem::symlink_status(dataDir / "Data").type(), before);
  size_t entries = 0;
  // Adds 1 for each entry except "outside", the link target that one case plants itself; what
  // remains must be the profile alone.
  for (const auto& e : std::filesystem::directory_iterator(dataDir)) entries += e.path().filename() != "outside";
  EXPECT_EQ(entries, 1u) << "nothing was written beside the profile";
}

// Binary mode writes the bytes as given, and the file is closed when the statement ends. The
// parent folder must exist already, since a failed open goes unreported here.
void put(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Status 0 cases show the corrected value: level 2147483647 comes out as 101, one past the last
// level, weapon 4242 as 1000, and gold -9 is set to 0 with a note. The huge file is 3 << 20 =
// 3145728 spaces, refused for its size. The two deep cases try the nesting limit once on plain
// text and once behind the cipher.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileShow,
    testing::Values(
        HostileProfile{"plain_json", [](auto& f) { put(f, "{\"gold\":77}"); }, 0, "\"gold\": 77"},
        HostileProfile{"plain_json_says_so", [](auto& f) { put(f, "{\"gold\":77}"); }, 0, "is not enciphered"},
        HostileProfile{"byte_order_mark", [](auto& f) { put(f, "\xEF\xBB\xBF{\"gold\":78}"); }, 0, "\"gold\": 78"},
        HostileProfile{"huge_level", [](auto& f) { put(f, enciphered("{\"Level\":2147483647}")); }, 0,
                       "\"Level\": 101"},
        HostileProfile{"negative_gold_said", [](auto& f) { put(f, enciphered("{\"gold\":-9}")); }, 0,
                       "gold was -9, set to 0"},
        HostileProfile{"unknown_weapon", [](auto& f) { put(f, enciphered("{\"mainWeapon\":4242}")); }, 0,
                       "\"mainWeapon\": 1000"},
        HostileProfile{"deep_arrays", [](auto& f) { put(f, std::string(100000, '[') + std::string(100000, ']')); },
                       1, "nested deeper"},
        HostileProfile{"deep_enciphered", [](auto& f) { put(f, enciphered(std::string(100000, '['))); }, 1,
                       "nested deeper"},
        HostileProfile{"huge_file", [](auto& f) { put(f, std::string(3 << 20, ' ')); }, 1, "bytes such a file may have"},
        HostileProfile{"fifo", [](auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, 1, "not a file"},
        HostileProfile{"folder", [](auto& f) { std::filesystem::create_directories(f); }, 1, "not a file"},
        HostileProfile{"link_to_a_profile",
                       [](auto& f) {
                         // The target is a profile that would load on its own, so the refusal can
                         // only come from the link.
                         put(f.parent_path() / "outside", enciphered("{\"gold\":5}"));
                         std::filesystem::create_symlink(f.parent_path() / "outside", f);
                       },
                       1, "a link, not a file"},
        HostileProfile{"dangling_link", [](auto& f) { std::filesystem::create_symlink("/nonexistent/x", f); }, 1,
                       "not a file"},
        HostileProfile{"another_key", [](auto& f) { put(f, StringEncryption::EncryptDES("{}", "87654321")); }, 1,
                       "could not be deciphered with the current key"}),
    [](const testing::TestParamInfo<HostileProfile>& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, ABadSettingsFileIsWarnedAboutAndTheDefaultsServe) {
  std::filesystem::create_directories(dataDir / "config" / "wildscope");
  put(dataDir / "config" / "wildscope" / "settings.json", "{\n\"saveKey\": 3,\n");
  ::setenv("XDG_CONFIG_HOME", (dataDir / "config").c_str(), 1);
  GameRun r = runGame({"--data-dir", dataDir.string(), "profile", "show"});
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("No profile yet"), std::string::npos);
  ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find("settings.json"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
}

// `args` needs at least two entries, because the trace message reads the first two.
struct BadCommandLine {
  std::vector<std::string> args;
  std::string said;
};

TEST_F(CommandLineTest, AWrongCommandLineSaysWhatIsWrongAndExitsWithTheUsageStatus) {
  // The bounds in the messages are those of the number types: 18446744073709551615 is 2^64 - 1 and
  // 2147483647 is 2^31 - 1.
  const BadCommandLine cases[] = {
      {{"--seed", "-1", "profile", "show"}, "whole number from 0 to 18446744073709551615"},
      {{"--seed", "1e23", "profile", "show"}, "whole number"},
      {{"--fixed-dt", "nan", "profile", "show"}, "number of seconds from 0 to 1"},
      {{"--fixed-dt", "-1", "profile", "show"}, "number of seconds from 0 to 1"},
      {{"play", "--frames", "-5"}, "whole number from 0 to 2147483647"},
      {{"profile", "bogus"}, "There is no profile command \"bogus\""},
      {{"--data-dir", "a\nb", "profile", "show"}, "control character"},
      {{"shot", "--level", "100000", "--out", "x.png"}, "There is no level 100000: the levels are 1 to 100"},
  };
  for (const BadCommandLine& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args[1]);
    GameRun r = runGame(c.args);
    // 64 is EX_USAGE of sysexits.h, kept apart from status 1 for failed runs and 2 for broken
    // content.
    EXPECT_EQ(r.status, 64) << r.out << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    // The largest double prints as about 1.8e+308; such a bound must not turn up in a message
    // meant for a user.
    EXPECT_EQ(r.err.find("e+308"), std::string::npos) << r.err;
  }
}

TEST_F(CommandLineTest, ASecondCopyOnTheSameDataFolderStaysAwayButMayShowTheProfile) {
  std::filesystem::create_directories(dataDir);
  // runGame would wait for this copy to end, but it has to keep the folder while the others try,
  // so it is started by hand.
  pid_t first = fork();
  if (first == 0) {
    FILE* f = std::freopen("/dev/null", "w", stdout);
    (void)f;
    // Named strings keep the characters alive that the c_str pointers below refer to until execl
    // has taken them.
    std::string exe = executable().string(), dir = dataDir.string();
    // A demo hunt in a folder named for it holds that folder as the game holds the player's.
    execl(exe.c_str(), exe.c_str(), "--data-dir", dir.c_str(), "play", "--headless", "--autoplay", "--shots",
          dir.c_str(), nullptr);
    // Reached only if execl fails. _exit skips the exit handlers and the stdio buffers copied from
    // the test process, which would otherwise be run and flushed twice.
    _exit(127);
  }
  // The profile is made once the first copy holds the folder.
  for (int i = 0; i < 600 && !std::filesystem::exists(dataDir / "Data"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // All three runs happen while the first copy is meant to be holding the folder. Playing and
  // resetting would write there and must end with status 3; showing only reads and must succeed.
  GameRun second =
      runGame({"--data-dir", dataDir.string(), "play", "--headless", "--autoplay", "--shots", dataDir.string()});
  GameRun shown = runGame({"--data-dir", dataDir.string(), "profile", "show"});
  GameRun reset = runGame({"--data-dir", dataDir.string(), "profile", "reset"});
  // The first copy is stopped and reaped before anything is checked, since a failing ASSERT leaves
  // the test at once and would leave the game running.
  kill(first, SIGTERM);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_EQ(second.status, 3);
  ASSERT_EQ(lines(second.err).size(), 1u) << second.err;
  EXPECT_NE(second.err.find("Another copy of the game is using the data folder"), std::string::npos) << second.err;
  EXPECT_EQ(reset.status, 3);
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("\"Level\""), std::string::npos);
}

TEST_F(CommandLineTest, AHeadlessDemoMakesNoPicturesFolder) {
  GameRun r = runGame({"--data-dir", dataDir.string(), "play", "--headless", "--frames", "30"});
  // directory_iterator throws if the folder is missing, so a run that never made dataDir fails
  // here and does not pass on an empty loop.
  for (const auto& e : std::filesystem::directory_iterator(dataDir))
    EXPECT_NE(e.path().filename().string().rfind("demo-", 0), 0u) << e.path();
}

// At debug level the start is told phase by phase, each with its seconds since launch, in order,
// up to the start screen's prompt.
TEST_F(CommandLineTest, TheStartIsLoggedPhaseByPhaseUpToThePrompt) {
  GameRun r = runGame({"--data-dir", dataDir.string(), "--log-level", "debug", "play", "--headless", "--frames", "200"});
  const std::vector<std::string> phases = {"command line read", "game set up", "sound open", "start scene asked for",
                                           "first frame drawn", "home scene loaded behind the start screen",
                                           "start prompt shown"};
  // The two streams are joined so that the test does not depend on which of them carries the log.
  const std::string all = r.out + r.err;
  double previous = 0;
  size_t from = 0;
  for (const std::string& phase : phases) {
    const std::string line = "start-up: " + phase + " at ";
    // Searching on from the end of the previous match is what enforces the order: a phase logged
    // too early is not found.
    const size_t at = all.find(line, from);
    ASSERT_NE(at, std::string::npos) << "no line, or out of order, for \"" << phase << "\" in\n" << all;
    // stod reads the number at the front and stops at the first character that does not belong to
    // it, so the unit behind it does no harm.
    const double seconds = std::stod(all.substr(at + line.size()));
    EXPECT_GE(seconds, previous) << phase;
    previous = seconds;
    from = at + line.size();
    EXPECT_EQ(all.find(line, from), std::string::npos) << "\"" << phase << "\" logged twice";
  }
}

TEST_F(CommandLineTest, AQuitSignalEndsTheGameAndWritesTheProfile) {
  std::filesystem::create_directories(dataDir);
  std::filesystem::path events = dataDir / "events.jsonl";
  pid_t pid = fork();
  if (pid == 0) {
    FILE* f = std::freopen("/dev/null", "w", stdout);
    (void)f;
    std::string exe = executable().string(), dir = dataDir.string();
    execl(exe.c_str(), exe.c_str(), "--data-dir", dir.c_str(), "play", "--headless", "--autoplay", "--shots",
          dir.c_str(), nullptr);
    _exit(127);
  }
  // Once the first level has started, ask the game to stop.
  bool started = false;
  // Looks up to 600 times, 100 ms apart, so it gives up after about a minute and stops waiting as
  // soon as the level has started.
  for (int i = 0; i < 600 && !started; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Until the game has made the file there is nothing to read; the empty string then simply
    // means not yet.
    started = Files::readText(events).value_or("").find("af_level_achieved") != std::string::npos;
  }
  // Sent even if the level never started, so that the child is ended and reaped before the first
  // ASSERT can leave the test.
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(started) << "the level never started";
  // WIFEXITED is true only for a process that ended by exiting. Left to its default action,
  // SIGTERM would kill the process and this would be false.
  ASSERT_TRUE(WIFEXITED(status)) << "the game was killed by the signal instead of quitting";
  // Read again, because the quit event is written after the last look of the loop above.
  std::string log = Files::readText(events).value_or("");
  EXPECT_NE(log.find("ExitGame"), std::string::npos) << "the game did not quit properly";
  EXPECT_TRUE(std::filesystem::exists(dataDir / "Data"));
}

TEST_F(CommandLineTest, ASettingsFileNamingTheDataFolderIsToldItIsNotASetting) {
  std::filesystem::create_directories(dataDir / "config" / "wildscope");
  put(dataDir / "config" / "wildscope" / "settings.json", "{\"dataDir\": \"" + (dataDir / "elsewhere").string() + "\"}");
  ::setenv("XDG_CONFIG_HOME", (dataDir / "config").c_str(), 1);
  // Reset is a command that writes, so a data folder taken from the settings file would show up on
  // disk.
  GameRun r = runGame({"--data-dir", dataDir.string(), "profile", "reset"});
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("unknown setting \"dataDir\""), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dataDir / "elsewhere"));
}

// HOME and the XDG variables of one run, put back afterwards.
struct HomeRun {
  // An empty optional records that the variable was not set, which differs from being set to an
  // empty string.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  // Clears all five variables, so that the child falls back on the standard places below HOME.
  // Without a `home`, HOME stays unset too.
  HomeRun(const std::optional<std::string>& home) {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
      const char* was = std::getenv(name);
      // The value is copied because the pointer from getenv may no longer be valid once the
      // environment is changed.
      saved.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
      ::unsetenv(name);
    }
    if (home) ::setenv("HOME", home->c_str(), 1);
  }
  // Runs also when a failing ASSERT leaves the test early, so later tests in the process find the
  // environment as it was.
  ~HomeRun() {
    for (const auto& [name, value] : saved)
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
  }
};

TEST_F(CommandLineTest, TheLogAndEventsMoveOnceFromTheDataFolderToTheStateFolder) {
  const std::filesystem::path home = dataDir / "home";
  // These are the XDG default places below HOME. The state folder is not made here, so the game
  // has to create it before moving the files.
  const std::filesystem::path data = home / ".local/share/wildscope", state = home / ".local/state/wildscope";
  std::filesystem::create_directories(data);
  put(data / "wildscope.log", "an earlier run\n");
  put(data / "events.jsonl", "{\"event\":\"earlier\"}\n");
  HomeRun run(home.string());
  // No --data-dir is given, because the move concerns the default folders.
  GameRun r = runGame({"play", "--headless", "--frames", "1"});
  EXPECT_EQ(r.status, 1) << "the demo stops unfinished after one frame: " << r.err;
  EXPECT_FALSE(std::filesystem::exists(data / "wildscope.log"));
  EXPECT_FALSE(std::filesystem::exists(data / "events.jsonl"));
  // The old text must stand at the very start: the new run adds its lines behind it and does not
  // begin a new file.
  EXPECT_EQ(Files::readText(state / "wildscope.log").value_or("").rfind("an earlier run\n", 0), 0u);
  EXPECT_EQ(Files::readText(state / "events.jsonl").value_or("").rfind("{\"event\":\"earlier\"}\n", 0), 0u);
  // Once: a log that turns up in the data folder later is not taken over the state folder's.
  put(data / "wildscope.log", "stray\n");
  runGame({"play", "--headless", "--frames", "1"});
  EXPECT_EQ(Files::readText(data / "wildscope.log").value_or(""), "stray\n");
  EXPECT_EQ(Files::readText(state / "wildscope.log").value_or("").rfind("an earlier run\n", 0), 0u);
}

TEST_F(CommandLineTest, WithoutHomeTheGameSaysSoAndWritesNothingInTheCurrentFolder) {
  HomeRun run(std::nullopt);
  const std::filesystem::path here = std::filesystem::current_path();
  // The current folder may already hold a .local of its own, so what counts is that its presence
  // does not change. A path built on an empty HOME could end up there.
  const bool hadLocal = std::filesystem::exists(here / ".local");
  GameRun r = runGame({"play", "--headless", "--frames", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("HOME is not set"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
  EXPECT_EQ(std::filesystem::exists(here / ".local"), hadLocal);
  // A data folder given is enough: the settings file is said to be missing, the game runs.
  GameRun given = runGame({"--data-dir", dataDir.string(), "profile", "reset"});
  EXPECT_EQ(given.status, 0) << given.err;
}

TEST_F(CommandLineTest, TheSoundDeviceNamedIsOneOpenALLists) {
  const char* was = std::getenv("ALSOFT_DRIVERS");
  // Copied before setenv can make the pointer invalid; afterwards `was` is only tested for null.
  const std::string saved = was ? was : "";
  ::setenv("ALSOFT_DRIVERS", "null", 1);  // one output, whatever the machine has: "No Output"
  GameRun list = runGame({"--list-audio-devices"});
  GameRun wrong = runGame({"--audio-device", "No Such Device", "--data-dir", dataDir.string(), "profile", "show"});
  if (was) ::setenv("ALSOFT_DRIVERS", saved.c_str(), 1);
  else ::unsetenv("ALSOFT_DRIVERS");
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(lines(list.out), std::vector<std::string>{"No Output"});
  // An unknown device is a usage error even for a command that shows the profile, so the name is
  // checked whether or not sound is needed.
  EXPECT_EQ(wrong.status, 64);
  EXPECT_NE(wrong.err.find("no sound device \"No Such Device\""), std::string::npos) << wrong.err;
  EXPECT_NE(wrong.err.find("\"No Output\""), std::string::npos) << "the error names the devices there are: " << wrong.err;
}

}  // namespace ws::test
