/*
 * Exercises the seeded random generator, the settings store and the atomic file write through
 * their public calls. The settings and file tests work on real files in a temporary directory that
 * carries the process id, which keeps simultaneous runs apart, and remove it at the end. Warnings
 * are counted through the log's capture, which has to start before the call under test and be read
 * before it is stopped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ContentError.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

TEST(Random, RangesAndSeedReplay) {
  Random a(42), b(42);
  bool sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    int n = a.range(0, 3);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3);
    EXPECT_EQ(n, b.range(0, 3));
    float f = a.range(1.0f, 2.0f);
    // The result is dropped: b only has to make the same draws in the same order as a. Without
    // this call and the one to insideUnitSphere, the two sequences would drift apart and the
    // integer comparison would fail.
    b.range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    ASSERT_LE(glm::length(a.insideUnitSphere()), 1.0f);
    b.insideUnitSphere();
    // The integer upper bound is exclusive, so 2 is the largest value of range(0, 3) and has to
    // turn up in 2000 draws.
    sawMax |= n == 2;
  }
  EXPECT_TRUE(sawMax);
  // An empty integer range gives its lower bound.
  EXPECT_EQ(a.range(5, 5), 5);
}

TEST(Settings, DefaultsUnknownKeysAndMalformedFiles) {
  fs::path dir = fs::temp_directory_path() / ("ws-settings-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // One declared key with a good value, one key never declared and one declared key of the wrong
  // type. The fourth setting, fill, is absent and keeps its default.
  std::ofstream(dir / "settings.json") << R"({"saveKey": "abc", "mystery": 1, "volume": "loud"})";
  Settings s;
  s.declare("saveKey", "58190176");
  s.declare("volume", 1.0);
  s.declare("fill", true);
  s.load(dir / "settings.json");
  EXPECT_EQ(s.getString("saveKey"), "abc");
  EXPECT_TRUE(s.getBool("fill"));
  EXPECT_DOUBLE_EQ(s.getNumber("volume"), 1.0) << "a value of the wrong type keeps the default";
  Log::startCapture();
  s.reportUnknownKeys();
  s.reportUnknownKeys();
  auto lines = Log::captured();
  Log::stopCapture();
  int mentions = 0;
  for (auto& l : lines) mentions += l.find("mystery") != std::string::npos;
  EXPECT_EQ(mentions, 1);

  // A broken file is optional like a missing one: one warning naming it and the line, defaults.
  std::ofstream(dir / "bad.json") << "{\n\"saveKey\": \"abc\",\n}";
  // Valid JSON, but the top level is a list where an object of settings is expected.
  std::ofstream(dir / "list.json") << "[1, 2]";
  // Nesting this deep could exhaust the stack of a parser that recurses once per bracket.
  std::ofstream(dir / "deep.json") << std::string(100000, '[');
  std::ofstream(dir / "huge.json") << R"({"volume": 1e400})";  // beyond a double: the parser's own error
  for (const char* name : {"bad.json", "list.json", "deep.json", "huge.json"}) {
    SCOPED_TRACE(name);
    const std::string before = *Files::readText(dir / name);
    Settings t;
    t.declare("saveKey", "58190176");
    Log::startCapture();
    EXPECT_NO_THROW(t.load(dir / name));
    EXPECT_EQ(t.getString("saveKey"), "58190176");
    auto said = Log::captured();
    Log::stopCapture();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(name), std::string::npos) << said[0];
    if (std::string(name) == "bad.json") {
      EXPECT_NE(said[0].find("line 3"), std::string::npos) << said[0];
    }
    EXPECT_EQ(*Files::readText(dir / name), before) << "the file is left as it is";
  }
  // A wrong-typed value is warned about once, however often it is read.
  Settings u;
  u.declare("volume", 1.0);
  u.loadFromJson(Json{{"volume", "loud"}}, "settings.json");
  // Capture starts after the load, so the one line counted comes from the three reads.
  Log::startCapture();
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(u.getNumber("volume"), 1.0);
  EXPECT_EQ(Log::captured().size(), 1u);
  Log::stopCapture();
  fs::remove_all(dir);
}

TEST(Files, AtomicWriteReplacesWholeOrNothing) {
  fs::path dir = fs::temp_directory_path() / ("ws-files-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  EXPECT_TRUE(Files::writeAtomic(dir / "Data", "first"));
  EXPECT_TRUE(Files::writeAtomic(dir / "Data", "second"));
  EXPECT_EQ(*Files::readText(dir / "Data"), "second");
  EXPECT_FALSE(fs::exists(dir / "Data.tmp"));
  std::string err;
  // The parent directory does not exist, so the write has to fail, and its error text must contain
  // the path.
  EXPECT_FALSE(Files::writeAtomic(dir / "missing" / "Data", "x", &err));
  EXPECT_NE(err.find("missing"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ws
