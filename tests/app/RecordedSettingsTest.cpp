// The player's settings as the game uses them: a recording keeps them corrected, so it replays
// whatever the settings file said, and the demo bot steers through them as a player's hand does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameRunner.h"

namespace ws::test {

namespace fs = std::filesystem;

class RecordedSettings : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(executable())) GTEST_SKIP() << "the wildscope executable is not built";
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(testing::TempDir()) / "wildscope-recorded-settings" / info->name();
    fs::remove_all(dir);
    fs::create_directories(dir / "config" / "wildscope");
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
  void settings(const std::string& json) { std::ofstream(dir / "config" / "wildscope" / "settings.json") << json; }
  fs::path dir;
};

TEST_F(RecordedSettings, ARecordingMadeWithCorrectedSettingsReplaysAsRecorded) {
  settings("{\"lookSensitivity\": 50, \"scopedSensitivity\": -4}");
  const std::string replay = (dir / "run.replay").string();
  GameRun recorded =
      runGame({"--data-dir", (dir / "data").string(), "--headless", "play", "--autoplay", "--record", replay}, {}, 300);
  ASSERT_NE(recorded.out.find("Replay written"), std::string::npos) << recorded.out << recorded.err;
  // Whatever the settings are now, the replay plays with the recording's own.
  settings("{}");
  GameRun replayed = runGame({"--headless", "play", "--replay", replay});
  EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
  EXPECT_NE(replayed.out.find(", as recorded"), std::string::npos) << replayed.out;
}

// The recording keeps the settings the game read at start; it does not read the file again, so
// what sits in its place cannot stop or break the recording.
TEST_F(RecordedSettings, ARecordingIsMadeWhateverStandsInTheSettingsFilesPlace) {
  const fs::path file = dir / "config" / "wildscope" / "settings.json";
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  const std::string replay = (dir / "fifo.replay").string();
  GameRun r = runGame({"--data-dir", (dir / "data").string(), "--headless", "play", "--autoplay", "--frames", "60",
                       "--record", replay},
                      {}, 60);
  EXPECT_NE(r.out.find("Replay written"), std::string::npos) << r.out << r.err;
  EXPECT_EQ(runGame({"--headless", "play", "--replay", replay}, {}, 60).status, 0);
}

TEST_F(RecordedSettings, TheDemoBotFinishesItsHuntWithTheLookInverted) {
  settings("{\"invertLook\": true, \"lookSensitivity\": 0.4}");
  GameRun r = runGame({"--data-dir", (dir / "data").string(), "--headless", "play", "--autoplay"}, {}, 500);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Level 1: score 22 of 22"), std::string::npos) << r.out;
}

}  // namespace ws::test
