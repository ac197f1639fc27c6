/*
 * Checks the tagged logging helpers: the text they write at each level, the switch that silences
 * them, and whole lines under concurrent use. The fixture captures the log around each test, and
 * its reader returns the lines added since the start with their line ends removed, so tests
 * compare plain strings.
 */
#include "util/LogTools.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace ws {
namespace {

// Any class of the game: its name is the tag.
class SpriteSheet {};

class Logging : public testing::Test {
 protected:
  void SetUp() override {
    Log::startCapture();
    start = Log::captured().size();
  }
  void TearDown() override {
    // The switch is static and outlives a test, so it goes back on here even when a check has
    // failed halfway.
    LogTools::SetDebugMode(true);
    Log::stopCapture();
  }
  std::vector<std::string> lines() const {
    auto all = Log::captured();
    std::vector<std::string> out(all.begin() + static_cast<long>(start), all.end());
    for (auto& l : out)
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    return out;
  }
  size_t start = 0;
};

TEST_F(Logging, WritesTaggedLinesAtTheirLevelsWhileSwitchedOn) {
  EXPECT_TRUE(LogTools::DebugMode());
  LogTools::LogEditorOnly("Math.Clamp", "x");
  LogTools::LogErrorEditorOnly(SpriteSheet{}, 42);
  LogTools::LogWarningEditorOnly(std::string("tag"), 1.5f);
  EXPECT_EQ(lines(), (std::vector<std::string>{"[info] Math.Clamp - x", "[error] SpriteSheet - 42",
                                               "[warning] tag - 1.5"}));
  LogTools::SetDebugMode(false);
  EXPECT_FALSE(LogTools::DebugMode());
  LogTools::LogEditorOnly("Math.Clamp", "x");
  LogTools::LogErrorEditorOnly("Math.Clamp", "x");
  LogTools::LogWarningEditorOnly("Math.Clamp", "x");
  // The three lines from the first half are still there, and the three calls made with the switch
  // off added none.
  EXPECT_EQ(lines().size(), 3u);
}

TEST_F(Logging, ObjectsWithoutATextFormGiveTheirClassName) {
  LogTools::LogEditorOnly("Tiles", SpriteSheet{});
  LogTools::LogEditorOnly("Flag", true);
  EXPECT_EQ(lines(), (std::vector<std::string>{"[info] Tiles - SpriteSheet", "[info] Flag - True"}));
}

TEST_F(Logging, LinesFromManyThreadsStayWhole) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) LogTools::LogEditorOnly("thread" + std::to_string(t), "line " + std::to_string(i));
    });
  for (auto& th : threads) th.join();
  auto got = lines();
  ASSERT_EQ(got.size(), 200u);
  // Searching backwards from position 0 can match only at the very start, so a line with another
  // one's text in front of it fails. Four threads of 50 lines give the 200 expected above.
  for (const auto& l : got) EXPECT_EQ(l.rfind("[info] thread", 0), 0u) << l;
}

}  // namespace
}  // namespace ws
