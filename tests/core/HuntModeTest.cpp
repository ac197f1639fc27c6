/*
 * Reads the hunt mode from settings text and counts the warnings logged on the way. Each case
 * declares the setting, loads the text and then reads the mode.
 */
#include <gtest/gtest.h>

#include "core/HuntMode.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace ws {
namespace {

struct ModeCase {
  const char* file;  // settings.json text
  HuntMode::Kind expected;
  int warnings;
};

class HuntModeTest : public testing::TestWithParam<ModeCase> {};

// Reads twice before counting, so an expected count of 1 also proves that the second read stays
// silent.
TEST_P(HuntModeTest, ReadsTheModeAndFallsBackToClassicOnce) {
  Settings settings;
  HuntMode::Declare(settings);
  settings.loadFromJson(Json::parse(GetParam().file), "settings.json");
  Log::startCapture();
  EXPECT_EQ(HuntMode::Read(settings), GetParam().expected);
  EXPECT_EQ(HuntMode::Read(settings), GetParam().expected);
  int warnings = 0;
  for (const auto& line : Log::captured()) warnings += line.find("huntMode") != std::string::npos;
  Log::stopCapture();
  EXPECT_EQ(warnings, GetParam().warnings);
}

// A missing key quietly means classic. An unknown word or a number also gives classic, but with
// one warning.
INSTANTIATE_TEST_SUITE_P(Values, HuntModeTest,
                         testing::Values(ModeCase{"{}", HuntMode::Kind::Classic, 0},
                                         ModeCase{R"({"huntMode": "classic"})", HuntMode::Kind::Classic, 0},
                                         ModeCase{R"({"huntMode": "realistic"})", HuntMode::Kind::Realistic, 0},
                                         ModeCase{R"({"huntMode": "Realistic!"})", HuntMode::Kind::Classic, 1},
                                         ModeCase{R"({"huntMode": 3})", HuntMode::Kind::Classic, 1}));

}  // namespace
}  // namespace ws
