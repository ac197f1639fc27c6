// The player's profile is changed by the player's own play only: replays and the demo hunt play
// on profiles that go with them, a desktop without a usable window says so instead of letting the
// bot play, and damaged or hostile replay files are refused in one line, leaving nothing behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "app/GameRunner.h"
#include "core/Constant.h"
#include "core/StringEncryption.h"
#include "platform/core/Files.h"

namespace ws::test {

namespace {

namespace fs = std::filesystem;

// A player well into the game.
const char* kPlayersProfile =
    "{\"Level\":4,\"gold\":1370,\"mainWeapon\":1000,\"RemoveAd\":false,\"firstpurchase\":false,"
    "\"GoogleInAppReview\":false,\"GoogleInAppReview_show\":false,\"Hit\":true,\"isShowFis\":false,"
    "\"Countdown\":\"\",\"playerWeaponList\":[1000],\"levelStar\":[{\"Level\":1,\"Star\":3},{\"Level\":2,"
    "\"Star\":2},{\"Level\":3,\"Star\":3}],\"attributeDamage_Lv\":2,\"attributeRewared_Lv\":1}";

int lineCount(const std::string& text) {
  int n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += !line.empty();
  return n;
}

// The profile file as it is on disk: its bytes and the file itself (a write makes a new one).
struct FileState {
  std::string bytes;
  ino_t inode = 0;
  bool operator==(const FileState&) const = default;
};
FileState stateOf(const fs::path& file) {
  struct stat st {};
  FileState s;
  if (::stat(file.c_str(), &st) == 0) s.inode = st.st_ino;
  s.bytes = Files::readText(file).value_or("<none>");
  return s;
}

}  // namespace

class PlayersProfile : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(executable())) GTEST_SKIP() << "the wildscope executable is not built";
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(testing::TempDir()) / "wildscope-players-profile" / info->name();
    fs::remove_all(dir);
    fs::create_directories(dir / "player");
    std::ofstream(dir / "player" / "Data", std::ios::binary)
        << StringEncryption::EncryptDES(kPlayersProfile, Constant::kDefaultSaveKey);
    before = stateOf(dir / "player" / "Data");
  }
  std::string player() const { return (dir / "player").string(); }
  fs::path dir;
  FileState before;
};

TEST_F(PlayersProfile, ADemoAndItsReplaysLeaveItAsItIs) {
  const std::string replay = (dir / "demo.replay").string();
  GameRun demo = runGame({"--data-dir", player(), "--headless", "play", "--autoplay", "--frames", "400", "--record",
                          replay});
  EXPECT_NE(demo.out.find("yours is not touched"), std::string::npos) << demo.out << demo.err;
  EXPECT_EQ(stateOf(dir / "player" / "Data"), before) << "the demo wrote the player's profile";
  EXPECT_TRUE(leftFolders(demo.pid).empty());

  GameRun headless = runGame({"--data-dir", player(), "--headless", "play", "--replay", replay});
  EXPECT_EQ(headless.status, 0) << headless.out << headless.err;
  EXPECT_NE(headless.out.find(", as recorded"), std::string::npos) << headless.out;
  EXPECT_EQ(stateOf(dir / "player" / "Data"), before) << "the replay wrote the player's profile";
  EXPECT_TRUE(leftFolders(headless.pid).empty());

  // Offscreen, its pictures go into the data folder named, beside the untouched profile.
  GameRun offscreen = runGame({"--data-dir", player(), "--offscreen", "play", "--replay", replay});
  EXPECT_EQ(offscreen.status, 0) << offscreen.out << offscreen.err;
  EXPECT_EQ(stateOf(dir / "player" / "Data"), before);
  int pictures = 0;
  for (const auto& e : fs::directory_iterator(dir / "player"))
    if (e.path().filename().string().rfind("replay-", 0) == 0)
      for (const auto& p : fs::directory_iterator(e.path())) pictures += p.path().extension() == ".png";
  EXPECT_GT(pictures, 0) << "no pictures in " << player();
  EXPECT_TRUE(leftFolders(offscreen.pid).empty());
}

TEST_F(PlayersProfile, WithADisplayButNoWindowTheGameSaysSoAndPlaysNothing) {
  // A display that is named but cannot be reached, as a desktop without a working driver.
  ::setenv("DISPLAY", ":4242", 1);
  ::unsetenv("WAYLAND_DISPLAY");
  GameRun r = runGame({"--data-dir", player(), "play"}, {}, 120);
  ::unsetenv("DISPLAY");
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("window cannot be opened: "), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("opened: ."), std::string::npos) << "the reason is missing: " << r.err;
  EXPECT_NE(r.err.find("--offscreen"), std::string::npos) << "it says how to watch the demo instead: " << r.err;
  EXPECT_EQ(r.out.find("Demo hunt"), std::string::npos) << r.out;
  EXPECT_EQ(stateOf(dir / "player" / "Data"), before);
}

TEST_F(PlayersProfile, ProgressThatCannotBeSavedEndsWithStatusOneAndSaysWhy) {
  // The kernel's folder takes no new files, even from root.
  if (!fs::is_directory("/sys/kernel")) GTEST_SKIP() << "no /sys/kernel";
  GameRun r = runGame({"--data-dir", player(), "--headless", "play", "--autoplay", "--shots", "/sys/kernel"}, {}, 300);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("Progress was not saved: "), std::string::npos) << r.err;

  // Nor does `profile show` promise a profile where none can be made.
  std::ofstream(dir / "a-file") << "x";
  GameRun shown = runGame({"--data-dir", (dir / "a-file" / "wildscope").string(), "profile", "show"});
  EXPECT_EQ(shown.out.find("the game makes one"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("is not a folder"), std::string::npos) << shown.out;
}

// Replay files that are damaged or are not files at all: each is refused at once with status 2 and
// one line, and the run leaves no folder behind.
TEST_F(PlayersProfile, DamagedReplaysAreRefusedInOneLine) {
  const std::string start =
      "{\"wildscopeReplay\":1,\"seed\":1,\"dt\":0.0166,\"width\":1280,\"height\":720,"
      "\"clock\":\"2026-04-18 09:00:00\",\"level\":1,";
  const std::string outcome = "{\"end\":60,\"level\":1,\"score\":0,\"kills\":0,\"stars\":0,\"gold\":0,\"profile\":\"{}\"}\n";
  struct Case {
    const char* name;
    std::function<std::string()> make;  // the file to replay
    std::string said;
  };
  auto put = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  };
  const Case cases[] = {
      {"device", [] { return std::string("/dev/zero"); }, "not a regular file"},
      {"fifo",
       [&] {
         ::mkfifo((dir / "fifo.replay").c_str(), 0644);
         return (dir / "fifo.replay").string();
       },
       "not a regular file"},
      {"deep_settings",
       [&] {
         return put("deep.replay", start + "\"settings\":" + std::string(100000, '[') + std::string(100000, ']') +
                                       ",\"profile\":\"{}\"}\n" + outcome);
       },
       "nested deeper"},
      {"profile_not_json", [&] { return put("p.replay", start + "\"settings\":{},\"profile\":\"nope\"}\n" + outcome); },
       "\"profile\" is not a profile"},
      {"version_past_32_bits",
       [&] {
         return put("v.replay", "{\"wildscopeReplay\":4294967297,\"seed\":1,\"dt\":0.0166,\"width\":1280,"
                                "\"height\":720,\"clock\":\"2026-04-18 09:00:00\",\"level\":1,\"settings\":{},"
                                "\"profile\":\"{}\"}\n");
       },
       "too large"},
      {"endless",
       [&] {
         return put("e.replay", start + "\"settings\":{},\"profile\":\"{}\"}\n{\"end\":2147483647,\"level\":1,"
                                        "\"score\":0,\"kills\":0,\"stars\":0,\"gold\":0,\"profile\":\"{}\"}\n");
       },
       "is not from 0 to"},
      {"last_frame",
       [&] { return put("f.replay", start + "\"settings\":{},\"profile\":\"{}\"}\n{\"f\":2147483647}\n"); },
       "is not from 0 to"},
      {"end_before_input",
       [&] { return put("b.replay", start + "\"settings\":{},\"profile\":\"{}\"}\n{\"f\":90}\n" + outcome); },
       "comes before frame 90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun r = runGame({"--data-dir", player(), "--headless", "play", "--replay", c.make()}, {}, 60);
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_TRUE(leftFolders(r.pid).empty());
  }
  EXPECT_EQ(stateOf(dir / "player" / "Data"), before);
}

TEST_F(PlayersProfile, AKilledReplayLeavesNothingBehind) {
  // Ten game minutes of nothing happening: long enough to be killed in the middle.
  std::ofstream(dir / "long.replay")
      << "{\"wildscopeReplay\":1,\"seed\":1,\"dt\":0.0166,\"width\":1280,\"height\":720,"
         "\"clock\":\"2026-04-18 09:00:00\",\"level\":1,\"settings\":{},\"profile\":\"{}\"}\n"
         "{\"end\":36000,\"level\":1,\"score\":0,\"kills\":0,\"stars\":0,\"gold\":0,\"profile\":\"{}\"}\n";
  pid_t pid = fork();
  if (pid == 0) {
    FILE* f = std::freopen("/dev/null", "w", stdout);
    (void)f;
    const std::string exe = executable().string(), file = (dir / "long.replay").string();
    execl(exe.c_str(), exe.c_str(), "--headless", "play", "--replay", file.c_str(), nullptr);
    _exit(127);
  }
  bool made = false;
  for (int i = 0; i < 200 && !made; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    made = !leftFolders(pid).empty();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  ASSERT_TRUE(made) << "the replay never made its folder";
  std::vector<fs::path> left = leftFolders(pid);
  for (int i = 0; i < 100 && !left.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    left = leftFolders(pid);
  }
  EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace ws::test
