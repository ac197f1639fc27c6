// Sources without a device: they play, pause, loop and end by their clocks.
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/Transform.h"

namespace ws::test {
namespace {

// Frames of 1/64 s add up exactly, so a 0.5 s clip ends on frame 32.
constexpr float kFrame = 1.0f / 64;

// Members are built in order after the AudioTest base: the clip must come before the source that
// is given it, and makeSource needs the base's engine with its components registered.
struct SilentSourceTest : AudioTest {
  std::shared_ptr<AudioClip> halfSecond = toneClip("Half", 0.5f);
  AudioSource* source = makeSource("Speaker", halfSecond);
};

struct PlayCase {
  const char* name;
  float pitch;
  bool loop;
  float timeScale;
  int lastPlayingFrame;  // -1: still playing after 200 frames
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class SilentPlaybackTest : public SilentSourceTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(SilentPlaybackTest, IsPlayingFollowsTheClipLengthOnTheUnscaledClock) {
  const PlayCase& c = GetParam();
  // Scales game time only; the cases with 0 and 0.25 must end on the same frame as the plain one.
  engine.time().setTimeScale(c.timeScale);
  source->pitch = c.pitch;
  source->loop = c.loop;
  source->play();
  EXPECT_TRUE(source->isPlaying());
  int last = 0;
  for (int frame = 1; frame <= 200; ++frame) {
    engine.step(kFrame);
    // Watched for all 200 frames rather than up to the end, so a source that started again by
    // itself would fail too.
    if (source->isPlaying()) last = frame;
  }
  EXPECT_EQ(last, c.lastPlayingFrame < 0 ? 200 : c.lastPlayingFrame);
}

// At pitch 2 the 0.5 s clip lasts 0.25 s, or 16 frames, so frame 15 is the last one playing; at
// pitch 0.5 it lasts 64 frames, giving 63.
INSTANTIATE_TEST_SUITE_P(Cases, SilentPlaybackTest,
                         ::testing::Values(PlayCase{"Plain", 1, false, 1, 31}, PlayCase{"DoublePitch", 2, false, 1, 15},
                                           PlayCase{"HalfPitch", 0.5f, false, 1, 63},
                                           PlayCase{"FrozenGameTime", 1, false, 0, 31},
                                           PlayCase{"SlowGameTime", 1, false, 0.25f, 31},
                                           PlayCase{"Looping", 1, true, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SilentSourceTest, PauseHoldsThePlacePlayResumesFromIt) {
  source->play();
  frames(8, kFrame);
  source->pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  frames(40, kFrame);
  // 8/64 s; the 40 paused frames, longer than the clip, added nothing.
  EXPECT_FLOAT_EQ(source->time(), 0.125f);
  source->unPause();
  EXPECT_TRUE(source->isPlaying());
  frames(23, kFrame);
  EXPECT_TRUE(source->isPlaying()) << "31 frames of playing so far";
  frames(1, kFrame);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentSourceTest, StopRewindsAndPlayStartsOver) {
  source->play();
  frames(20, kFrame);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0);
  source->play();
  // Had stop kept the position, the 20 frames before it would leave just 12 to play.
  frames(31, kFrame);
  EXPECT_TRUE(source->isPlaying());
  source->pause();
  source->play();  // from the start again, not from the pause
  // Resuming from the pause would end after a single frame, since 31 of 32 had been played.
  frames(31, kFrame);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(SilentSourceTest, TimeReadsAndMovesThePlayPosition) {
  source->play();
  frames(8, kFrame);
  EXPECT_FLOAT_EQ(source->time(), 0.125f);
  // Leaves 0.1 s, which is 6.4 frames: still playing after 6, over after 7.
  source->setTime(0.4f);
  frames(6, kFrame);
  EXPECT_TRUE(source->isPlaying());
  frames(1, kFrame);
  EXPECT_FALSE(source->isPlaying()) << "0.4 s + 7/64 s is past the end";
  source->loop = true;
  source->play();
  frames(40, kFrame);
  EXPECT_FLOAT_EQ(source->time(), 0.125f) << "40/64 s wraps to 8/64 s in a 0.5 s loop";
}

TEST_F(SilentSourceTest, LoopSwitchedOffPlaysThePassUnderWayToItsEnd) {
  source->loop = true;
  source->play();
  frames(40, kFrame);  // 8 frames into the second pass
  source->loop = false;
  // 40 + 23 is 63 frames; the second pass ends on frame 64, though the total passed the clip's
  // length long before.
  frames(23, kFrame);
  EXPECT_TRUE(source->isPlaying());
  frames(1, kFrame);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentSourceTest, OneShotsPlayOverTheClipWithoutReplacingIt) {
  auto quarter = toneClip("Quarter", 0.25f);
  source->playOneShot(quarter);
  EXPECT_EQ(source->clip, halfSecond);
  EXPECT_TRUE(source->isPlaying());
  // 0.25 s is 16 frames. isPlaying counts the one-shot although play has not been called for the
  // clip.
  frames(15, kFrame);
  EXPECT_TRUE(source->isPlaying());
  frames(1, kFrame);
  EXPECT_FALSE(source->isPlaying());

  source->play();
  source->playOneShot(quarter);
  source->stop();
  EXPECT_FALSE(source->isPlaying()) << "stop ends one-shots too";
}

TEST_F(SilentSourceTest, AnotherClipStopsThePlayingOne) {
  source->play();
  frames(4, kFrame);
  source->clip = toneClip("Other", 2);
  frames(1, kFrame);
  EXPECT_FALSE(source->isPlaying());
  source->play();
  // 40 frames are 0.625 s, more than the old clip's 0.5 s, so still playing shows that the new
  // length counts.
  frames(40, kFrame);
  EXPECT_TRUE(source->isPlaying()) << "the new clip is 2 s long";
}

TEST_F(SilentSourceTest, PlayOnAwakePlaysOnEveryActivationAndDeactivationStops) {
  GameObject* go = engine.createObject("Ambience");
  // Inactive before the source is added, so that the clip is in place by the first activation.
  go->setActive(false);
  auto* s = go->addComponent<AudioSource>();
  s->clip = halfSecond;
  EXPECT_TRUE(s->playOnAwake);
  go->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  go->setActive(false);
  EXPECT_FALSE(s->isPlaying());
  go->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);

  source->setEnabled(false);
  source->play();
  EXPECT_FALSE(source->isPlaying()) << "a disabled source plays nothing";
}

TEST_F(SilentSourceTest, ListenerVolumeIsKeptBetweenZeroAndOne) {
  // The first pair names the type for the whole list; the bare braces after it could not be
  // deduced alone.
  for (auto [asked, kept] : {std::pair{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.2f, 0.0f}}) {
    AudioListener::setVolume(asked);
    EXPECT_FLOAT_EQ(AudioListener::volume(), kept) << asked;
    EXPECT_FLOAT_EQ(audio().volume(), kept) << asked;
  }
}

struct PlacementCase {
  const char* name;
  Vec3 listenerAt;
  float listenerYaw;
  Vec3 sourceAt;
  float spatialBlend;
  Vec3 voice;  // x right, y up, z behind the listener
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class VoicePlacementTest : public AudioTest, public ::testing::WithParamInterface<PlacementCase> {};

// voicePosition is asked directly, so the placement is checked without a source, a clip or a step.
TEST_P(VoicePlacementTest, SourcesArePlacedAroundTheListener) {
  const PlacementCase& c = GetParam();
  GameObject* ears = engine.createObject("Camera");
  ears->transform().setPosition(c.listenerAt);
  ears->transform().setEulerAngles({0, c.listenerYaw, 0});
  ears->addComponent<AudioListener>();
  Vec3 v = audio().voicePosition(c.sourceAt, c.spatialBlend);
  EXPECT_NEAR(v.x, c.voice.x, 1e-4f);
  EXPECT_NEAR(v.y, c.voice.y, 1e-4f);
  EXPECT_NEAR(v.z, c.voice.z, 1e-4f);
}

// The offset from the listener is seen along its own axes, with z negated so that ahead is
// negative, then scaled by the blend. Yaw 90 turns the listener from +z to +x, which puts a source
// at z 4 on its left, x -4. With blend 0.5 the offset (2, 0, 4) becomes (2, 0, -4) and then (1, 0,
// -2).
INSTANTIATE_TEST_SUITE_P(
    Cases, VoicePlacementTest,
    ::testing::Values(PlacementCase{"AheadIsInFront", {0, 0, 0}, 0, {0, 0, 5}, 1, {0, 0, -5}},
                      PlacementCase{"RightIsRight", {0, 0, 0}, 0, {3, 0, 0}, 1, {3, 0, 0}},
                      PlacementCase{"AboveIsUp", {1, 1, 1}, 0, {1, 3, 1}, 1, {0, 2, 0}},
                      PlacementCase{"TurnedRightAheadIsOnTheLeft", {0, 0, 0}, 90, {0, 0, 4}, 1, {-4, 0, 0}},
                      PlacementCase{"TurnedAroundRightIsOnTheLeft", {0, 0, 0}, 180, {3, 0, 0}, 1, {-3, 0, 0}},
                      PlacementCase{"HalfBlendIsHalfWay", {0, 0, 0}, 0, {2, 0, 4}, 0.5f, {1, 0, -2}},
                      PlacementCase{"FlatIsAtTheListener", {5, 0, 5}, 30, {40, 0, -7}, 0, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws::test
