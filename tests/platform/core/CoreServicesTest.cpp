/*
 * Checks seeded random numbers and, on real files in the temporary folder, settings, atomic writes
 * and a rotating log file. Each test that touches the disk makes its own folder, named with the
 * process id so that runs side by side don't meet, and removes it at the end. The settings tests
 * follow one order: declare the keys with their defaults, load, then read or write. Log messages
 * are part of the result there, so a capture is opened just around the calls whose warnings are
 * counted.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/ContentError.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/LogFileSink.h"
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
    // The value is thrown away, but b has to make the same draws as a, or the next comparison
    // would read another part of the sequence.
    b.range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    ASSERT_LE(glm::length(a.insideUnitSphere()), 1.0f);
    b.insideUnitSphere();
    // The upper bound is left out for whole numbers, so 2 is the largest value range(0, 3) can
    // give.
    sawMax |= n == 2;
  }
  EXPECT_TRUE(sawMax);
  EXPECT_EQ(a.range(5, 5), 5);
}

TEST(Settings, DefaultsUnknownKeysAndMalformedFiles) {
  fs::path dir = fs::temp_directory_path() / ("ws-settings-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the text is in the file before
  // load reads it.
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
  std::ofstream(dir / "list.json") << "[1, 2]";
  // Brackets nested 100000 deep and never closed could exhaust the stack of a parser that recurses
  // without a limit.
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
  // Capturing begins after the load, so the one line counted comes from the three reads.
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
  EXPECT_FALSE(Files::writeAtomic(dir / "missing" / "Data", "x", &err));
  EXPECT_NE(err.find("missing"), std::string::npos);
  fs::remove_all(dir);
}

// The settings panel's write reads the file again as the game's load does: a FIFO, a device or a
// file nested too deep is not waited on or parsed, and nothing is written over it.
TEST(Settings, TheWriteRefusesWhatTheLoadRefuses) {
  fs::path dir = fs::temp_directory_path() / ("ws-settings-write-" + std::to_string(::getpid()));
  // mkfifo fails on a name that exists, so leftovers of a run with the same process id go first.
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  // The deep file closes its brackets, so depth alone is wrong with it. The huge one is 9 bytes
  // past kMaxFileBytes: 7 before the run of letters and 2 after.
  const Case cases[] = {
      {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"deep", [](const fs::path& f) { std::ofstream(f) << std::string(100000, '[') + std::string(100000, ']'); }},
      {"huge", [](const fs::path& f) { std::ofstream(f) << "{\"x\": \"" << std::string(Settings::kMaxFileBytes, 'a') << "\"}"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / (std::string(c.name) + ".json");
    c.make(file);
    // Asks for the type without opening the file, since opening a FIFO to read waits for a writer.
    const auto type = fs::symlink_status(file).type();
    Settings s;
    s.declare("musicVolume", 0.8);
    s.load(file);
    s.set("musicVolume", 0.3);
    // Starts after the load, so that the one line counted is the write's own.
    Log::startCapture();
    EXPECT_FALSE(s.write({"musicVolume"}));
    auto said = Log::captured();
    Log::stopCapture();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(file.string()), std::string::npos) << said[0];
    EXPECT_EQ(fs::symlink_status(file).type(), type) << "written over";
  }
  fs::remove_all(dir);
}

// Every line reaches the log file as it is logged, and the file moves to .old past its limit
// during the run.
TEST(LogFile, FlushesEachLineAndRotatesDuringTheRun) {
  fs::path dir = fs::temp_directory_path() / ("ws-log-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "wildscope.log";
  auto logger = std::make_shared<spdlog::logger>("log-file-test", std::make_shared<LogFileSink>(file, 4096));
  logger->flush_on(spdlog::level::info);
  logger->info("the hunt begins");
  EXPECT_NE(Files::readText(file).value_or("").find("the hunt begins"), std::string::npos) << "not flushed";
  // The texts alone add up to 10 * 20 + 90 * 21 + 100 * 22 = 4290 characters, past the limit of
  // 4096, so the file has to rotate at least once.
  for (int i = 0; i < 200; ++i) logger->info("line {} of a long run", i);
  EXPECT_TRUE(fs::exists(dir / "wildscope.log.old"));
  EXPECT_LE(fs::file_size(file), 4096u + 100);
  EXPECT_NE(Files::readText(file).value_or("").find("line 199 of a long run"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ws
