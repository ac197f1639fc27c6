// The player's settings in settings.json: kept beside the other keys, corrected on reading with
// one log line per bad value, and a file that cannot be written said once.
#include "core/PlayerSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Constant.h"
#include "core/HuntMode.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, named after the test and emptied first, so no settings file is
// left over from another test or an earlier run. Log capture spans the whole test.
class PlayerSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) / "wildscope-player-settings" /
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / "settings.json";
    Log::startCapture();
  }
  void TearDown() override { Log::stopCapture(); }

  void writeFile(const Json& j) { std::ofstream(file) << j.dump(2); }
  // A fresh set of settings read from the file, as the game reads them at start.
  Settings read() {
    // The settings are declared before the file is loaded, in the same order for each read. The
    // returned object is independent of earlier ones, so a value seen in it came from the file or
    // a default.
    Settings s;
    Constant::DeclareSettings(s);
    HuntMode::Declare(s);
    PlayerSettings::Declare(s);
    s.load(file);
    return s;
  }
  // Counts matching lines since capture began, so a test with several steps has to compare against
  // an earlier count.
  static int logLines(const std::string& text) {
    int n = 0;
    for (const std::string& line : Log::captured()) n += line.find(text) != std::string::npos;
    return n;
  }

  fs::path folder, file;
};

// Starts from a file holding a known key, an unknown one and one player setting, then saves
// changes to others. Nothing that was there may be lost.
TEST_F(PlayerSettingsTest, ChangesAreWrittenBesideTheOtherKeysAndReadBack) {
  writeFile({{"saveKey", "my own key"}, {"somethingElse", {1, 2, 3}}, {"musicVolume", 0.3}});
  Settings s = read();
  PlayerSettings p = PlayerSettings::Load(s);
  EXPECT_FLOAT_EQ(p.musicVolume, 0.3f);
  EXPECT_FLOAT_EQ(p.lookSensitivity, 1.0f) << "a missing key has its default";
  p.soundVolume = 0.4f;
  p.scopedSensitivity = 0.25f;
  p.invertLook = true;
  p.windowSize = "2400x1080";
  p.showFrameRate = true;
  p.huntMode = "realistic";
  p.Save(s, true);

  Json onDisk = Files::readJson(file);
  EXPECT_EQ(onDisk["saveKey"], "my own key");
  EXPECT_EQ(onDisk["somethingElse"], Json({1, 2, 3})) << "a key the game does not know stays as it was";
  // This key was not in the file, and saving must not add it.
  EXPECT_FALSE(onDisk.contains("dataDir"));

  // Reads through a second Settings object, so the values come from disk and not from the memory
  // of the first.
  Settings again = read();
  PlayerSettings back = PlayerSettings::Load(again);
  EXPECT_FLOAT_EQ(back.musicVolume, 0.3f);
  EXPECT_FLOAT_EQ(back.soundVolume, 0.4f);
  EXPECT_FLOAT_EQ(back.scopedSensitivity, 0.25f);
  EXPECT_TRUE(back.invertLook);
  EXPECT_EQ(back.windowSize, "2400x1080");
  EXPECT_TRUE(back.showFrameRate);
  EXPECT_EQ(back.huntMode, "realistic");
  EXPECT_EQ(again.getString(Constant::kSaveKeySetting), "my own key");
}

TEST_F(PlayerSettingsTest, BadValuesAreClampedOrDefaultedWithOneLineEach) {
  struct Case {
    const char* key;
    Json value;
    Json used;
  };
  // Numbers out of range go to the nearest limit, so 3.5 becomes 1.0 and -1 becomes 0.0. Values of
  // the wrong type or form get the default: 1 is not taken as true, and 99x99 gives 1280x720.
  const Case cases[] = {
      {"musicVolume", 3.5, 1.0},
      {"soundVolume", -1, 0.0},
      {"lookSensitivity", 0, PlayerSettings::kMinSensitivity},
      {"scopedSensitivity", 99, PlayerSettings::kMaxSensitivity},
      {"musicVolume", "loud", PlayerSettings().musicVolume},
      {"invertLook", "yes", false},
      {"fullscreen", 1, false},
      {"windowSize", "99x99", "1280x720"},
  };
  for (const Case& c : cases) {
    writeFile({{c.key, c.value}});
    const std::string quoted = std::string("\"") + c.key + "\"";
    // The capture runs on through all the cases and musicVolume appears twice, so each case needs
    // its own starting count.
    const int before = logLines(quoted);
    Settings s = read();
    PlayerSettings::Load(s);
    EXPECT_EQ(logLines(quoted), before + 1) << c.key << " = " << c.value.dump();
    // The corrected value must be back in the settings themselves, not only in the loaded result.
    // Numbers are compared with a tolerance because the player settings hold floats.
    if (c.used.is_number())
      EXPECT_NEAR(s.getNumber(c.key), c.used.get<double>(), 1e-6) << c.key << " = " << c.value.dump();
    else
      EXPECT_EQ(s.get(c.key), c.used) << c.key << " = " << c.value.dump();
    // Since the correction was stored, reading again finds a good value and logs nothing.
    PlayerSettings::Current(s);
    EXPECT_EQ(logLines(quoted), before + 1) << "read again without another line: " << c.key;
  }
}

TEST_F(PlayerSettingsTest, AFileThatCannotBeWrittenIsSaidOnceAndTheValuesStay) {
  // An ordinary file stands where the settings path needs a folder, so every save must fail.
  std::ofstream(folder / "not-a-folder") << "x";
  Settings s;
  PlayerSettings::Declare(s);
  s.load(folder / "not-a-folder" / "settings.json");
  PlayerSettings p = PlayerSettings::Load(s);
  p.musicVolume = 0.2f;
  p.Save(s, true);
  p.musicVolume = 0.1f;
  // The second failed save uses another value but adds no second line, and the value in memory
  // still moves on to 0.1.
  p.Save(s, true);
  EXPECT_EQ(logLines("cannot be saved"), 1);
  EXPECT_FLOAT_EQ(PlayerSettings::Current(s).musicVolume, 0.1f) << "the game goes on with the new value";
}

// The base turn of 0.2 per pixel is multiplied by one sensitivity. While aiming, the scoped one
// replaces the other: with 2 and 0.5 the turn is 0.2 * 0.5 = 0.1, not 0.2. Inverting flips only
// the vertical part.
TEST(PlayerSettingsTurn, TurnPerPixelFollowsTheSensitivityInForceAndInvert) {
  struct Case {
    float look, scoped;
    bool invert, aiming;
    Vec2 perPixel;
  };
  const Case cases[] = {
      {1, 1, false, false, {0.2f, 0.2f}},
      {2, 0.5f, false, false, {0.4f, 0.4f}},
      {2, 0.5f, false, true, {0.1f, 0.1f}},
      {1, 1, true, false, {0.2f, -0.2f}},
      {1.5f, 0.5f, true, true, {0.1f, -0.1f}},
  };
  for (const Case& c : cases) {
    PlayerSettings p;
    p.lookSensitivity = c.look;
    p.scopedSensitivity = c.scoped;
    p.invertLook = c.invert;
    const Vec2 turn = p.TurnPerPixel(0.2f, c.aiming);
    EXPECT_NEAR(turn.x, c.perPixel.x, 1e-6f);
    EXPECT_NEAR(turn.y, c.perPixel.y, 1e-6f);
  }
}

}  // namespace
}  // namespace ws
