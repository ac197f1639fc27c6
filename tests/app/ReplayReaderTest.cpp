// Reading replay files: what a good file gives back, and each kind of damage named with its line.
#include <gtest/gtest.h>

#include "app/ReplayReader.h"
#include "app/ReplayWriter.h"

namespace ws::test {

namespace {

const char* kStart =
    "{\"wildscopeReplay\":1,\"seed\":5,\"dt\":0.02,\"width\":800,\"height\":600,\"clock\":\"2026-04-18 09:00:00\","
    "\"level\":3,\"settings\":{\"adsFillRate\":1},\"profile\":\"{}\"}\n";

}  // namespace

TEST(ReplayReaderTest, AWrittenReplayReadsBackFrameByFrame) {
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "replay-reader-roundtrip.replay";
  Replay::Start start;
  start.seed = 12345678901234ull;
  start.dt = 1.0f / 60;
  start.clock = {2026, 4, 18, 9, 0, 0};
  start.profile = "{\"Level\":3}";
  ReplayWriter writer;
  ASSERT_TRUE(writer.open(file, start, nullptr));
  writer.frame(0, start.dt, {});  // nothing to keep
  writer.frame(2, start.dt, {InputEvent::pointerDown({640.25f, 1.0f / 3}, 0), InputEvent::keyDown(Key::Space)});
  // Frame 5 lasts 0.05 s, not the 1/60 s given at the start, so its own dt has to be stored. Frame
  // 2 keeps to the start's dt and comes back without one.
  writer.frame(5, 0.05f, {InputEvent::scrolled({0, -1})});
  writer.finish({7, 3, 22, 2, 3, 410, "{\"Level\":4}"});

  Replay r = ReplayReader::read(file);
  EXPECT_EQ(r.start.seed, start.seed);
  EXPECT_EQ(r.start.dt, start.dt);
  EXPECT_EQ(r.start.clock, start.clock);
  // Three frames went in, but frame 0 had no events and the usual dt. The other two are looked up
  // by frame number, not by position.
  ASSERT_EQ(r.frames.size(), 2u);
  const Replay::Frame& two = r.frames.at(2);
  EXPECT_FALSE(two.dt.has_value());
  ASSERT_EQ(two.events.size(), 2u);
  EXPECT_EQ(two.events[0].kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(two.events[0].position, Vec2(640.25f, 1.0f / 3));  // floats come back exactly
  EXPECT_EQ(two.events[1].key, Key::Space);
  EXPECT_EQ(r.frames.at(5).dt, 0.05f);
  ASSERT_TRUE(r.outcome.has_value());
  EXPECT_EQ(*r.outcome, (Replay::Outcome{7, 3, 22, 2, 3, 410, "{\"Level\":4}"}));
}

TEST(ReplayReaderTest, DamageIsNamedWithItsLine) {
  struct Case {
    std::string text;
    std::string said;
  };
  const std::string start = kStart;
  const Case cases[] = {
      {"", "line 1: the file is empty"},
      {"\n\n\n", "line 3: the file is empty"},
      {"{\"wildscopeReplay\":2,\"seed\":1}\n", "line 1: replay version 2, this game reads version 1"},
      {"{\"seed\":1}\n", "line 1: not a Wildscope replay"},
      {start + "{\"f\":1,\"in\":[[\"d\",1,2,0]]}\n{\"f\":2,\"in\":[[\"u\",1,2\n", "line 3: not a JSON object"},
      {start + "{\"f\":4}\n{\"f\":4}\n", "line 3: frame 4 comes after frame 4"},
      {start + "{\"f\":1,\"in\":[[\"jump\",1]]}\n", "line 2: \"jump\" is not a kind of input event"},
      {start + "{\"f\":1,\"in\":[[\"d\",1,2,7]]}\n", "line 2: button 7"},
      {start + "{\"f\":1,\"in\":[[\"m\",1]]}\n", "line 2: input event \"m\" has 1 values, not 2"},
      {start + "{\"end\":3,\"level\":1,\"score\":0,\"kills\":0,\"stars\":0,\"gold\":0,\"profile\":\"{}\"}\n{\"f\":9}\n",
       "line 3: nothing may follow the outcome line"},
      {start + "{\"end\":3,\"level\":1}\n", "line 2: \"score\" is missing"},
      {start + "[1,2]\n", "line 2: not a JSON object"},
  };
  for (const Case& c : cases) {
    try {
      ReplayReader::parse(c.text, "x.replay");
      // Does not leave the loop, so the remaining cases still run.
      ADD_FAILURE() << "read without complaint: " << c.text;
    } catch (const ReplayError& e) {
      // The name given to parse must stand right before the line number; other text may surround
      // the two.
      EXPECT_NE(std::string(e.what()).find("x.replay " + c.said), std::string::npos) << e.what();
    }
  }
}

}  // namespace ws::test
