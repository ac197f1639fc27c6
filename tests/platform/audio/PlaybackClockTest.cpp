#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/PlaybackClock.h"

namespace ws {
namespace {

// A clip of 1 s started at t = 10; each case acts on the clock, then reads it at `at`.
struct ClockCase {
  const char* name;
  bool loop;
  std::function<void(PlaybackClock&)> act;
  float at;
  bool playing;
  float position;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class PlaybackClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(PlaybackClockTest, FollowsTheClipOnTheClock) {
  const ClockCase& c = GetParam();
  PlaybackClock clock;
  clock.start(10);
  c.act(clock);
  EXPECT_EQ(clock.playing(c.at, 1, c.loop), c.playing);
  EXPECT_NEAR(clock.position(c.at, 1, c.loop), c.position, 1e-5f);
}

// Five hours into a session the clock's reading is a large number; a sound started then must
// still move on by exactly the time that passed.
TEST(PlaybackClock, HoursIntoASessionTheSoundMovesOnExactly) {
  const double start = 5 * 3600 + 1.0 / 3;
  PlaybackClock clock;
  clock.start(start);
  for (int frame = 1; frame <= 3; ++frame)
    EXPECT_NEAR(clock.position(start + frame / 60.0, 1, false), frame / 60.0f, 1e-6f) << "frame " << frame;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaybackClockTest,
    ::testing::Values(
        ClockCase{"Midway", false, [](PlaybackClock&) {}, 10.25f, true, 0.25f},
        ClockCase{"EndsAtTheClipLength", false, [](PlaybackClock&) {}, 11, false, 0},
        ClockCase{"LoopsWrap", true, [](PlaybackClock&) {}, 12.5f, true, 0.5f},
        ClockCase{"DoublePitchEndsAtHalfTime", false, [](PlaybackClock& k) { k.setRate(10, 2); }, 10.5f, false, 0},
        ClockCase{"PitchChangedMidwayKeepsWhatWasPlayed", false, [](PlaybackClock& k) { k.setRate(10.5f, 0.5f); },
                  11.25f, true, 0.875f},
        ClockCase{"PausedStandsStill", false, [](PlaybackClock& k) { k.pause(10.2f); }, 15, false, 0.2f},
        ClockCase{"ResumedGoesOnFromThePause", false,
                  [](PlaybackClock& k) {
                    k.pause(10.2f);
                    k.resume(20);
                  },
                  20.5f, true, 0.7f},
        ClockCase{"SeekMovesThePosition", false, [](PlaybackClock& k) { k.seek(10.1f, 0.9f); }, 10.15f, true, 0.95f},
        ClockCase{"StoppedIsAtTheStart", true, [](PlaybackClock& k) { k.stop(); }, 10.5f, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws
