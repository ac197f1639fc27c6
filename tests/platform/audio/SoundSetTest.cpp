// The sound set the build makes: every clip the game asks for is there, compressed, audible,
// unclipped, of a sensible length, and the ambient loops join end to start without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AudioFixture.h"
#include "platform/core/ContentError.h"
#include "EngineWith.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundFile.h"
#include "platform/scene/Resources.h"

namespace ws::test {
namespace {

// The length bounds are inclusive. A loudestBy of 0 also skips the check that the sound dies away.
struct ExpectedSound {
  const char* name;
  float minSeconds, maxSeconds;
  float loudestBy;  // a shot, hit or click is at its loudest within this many seconds (0: not struck)
};
// GoogleTest finds this by argument type and prints the sound's name in failure messages in place
// of the struct's raw bytes.
void PrintTo(const ExpectedSound& s, std::ostream* os) { *os << s.name; }

// Each row becomes a test of its own with the sound's name as its suffix, so names must be unique
// and hold only letters, digits and underscores.
const ExpectedSound kEffects[] = {
    // Asked for by name by the game.
    {"UIClick", 0.03f, 0.4f, 0.08f}, {"shootmiss", 0.2f, 2.0f, 0}, {"Buy", 0.2f, 2.0f, 0},
    {"UI_BUY", 0.2f, 2.0f, 0}, {"UI_SwitchIn", 0.1f, 1.5f, 0}, {"click_1", 0.03f, 0.5f, 0.08f},
    {"LevelUp", 0.4f, 3.0f, 0},
    // Weapons.
    {"Shot_Rifle", 0.5f, 3.0f, 0.08f}, {"Shot_Bolt", 0.5f, 3.0f, 0.08f}, {"Shot_Heavy", 0.5f, 3.5f, 0.08f},
    {"Shot_Shotgun", 0.5f, 3.0f, 0.08f}, {"Shot_Rocket", 0.5f, 4.0f, 0}, {"Explosion", 1.0f, 5.0f, 0.25f},
    {"Reload", 0.5f, 2.5f, 0}, {"Reload_Shell", 0.2f, 1.2f, 0}, {"Aim", 0.2f, 1.2f, 0},
    // Impacts and hits.
    {"Impact_Dirt", 0.2f, 1.5f, 0.08f}, {"Impact_Metal", 0.3f, 3.0f, 0.08f}, {"Impact_Concrete", 0.2f, 1.5f, 0.08f},
    {"Impact_Wood", 0.1f, 1.5f, 0.08f}, {"Impact_Water", 0.3f, 2.0f, 0.15f}, {"Hit_Flesh_1", 0.1f, 1.0f, 0.08f},
    {"Hit_Flesh_2", 0.1f, 1.0f, 0.08f}, {"Hit_Flesh_3", 0.1f, 1.0f, 0.08f},
    // The banner, coins and steps.
    {"Ready", 0.3f, 2.0f, 0}, {"Go", 0.3f, 2.0f, 0}, {"Coin", 0.1f, 1.5f, 0.08f},
    {"Coins", 0.3f, 2.0f, 0}, {"Step_1", 0.1f, 0.8f, 0.08f}, {"Step_2", 0.1f, 0.8f, 0.08f},
    {"Step_3", 0.1f, 0.8f, 0.08f},
    // Animals.
    {"Deer_Hurt", 0.2f, 1.5f, 0}, {"Deer_Death", 0.5f, 3.0f, 0}, {"Rabbit_Hurt", 0.1f, 1.5f, 0},
    {"Rabbit_Death", 0.4f, 3.0f, 0}, {"Boar_Hurt", 0.2f, 1.5f, 0}, {"Boar_Death", 0.5f, 3.0f, 0},
    {"Fox_Hurt", 0.1f, 1.5f, 0}, {"Fox_Death", 0.5f, 3.0f, 0}, {"Wolf_Hurt", 0.2f, 1.5f, 0},
    {"Wolf_Death", 0.5f, 3.0f, 0}, {"Moose_Hurt", 0.3f, 1.5f, 0}, {"Moose_Death", 0.8f, 3.0f, 0},
    {"Bear_Hurt", 0.3f, 1.5f, 0}, {"Bear_Death", 0.8f, 3.0f, 0}, {"Bison_Hurt", 0.3f, 1.5f, 0},
    {"Bison_Death", 0.8f, 3.0f, 0}, {"Bird_Hurt", 0.1f, 1.5f, 0}, {"Bird_Death", 0.4f, 3.0f, 0},
    {"Fish_Hurt", 0.2f, 1.5f, 0}, {"Fish_Death", 0.4f, 3.0f, 0},
};

// Music_Scene_4 and Music_scene_4 differ only in the case of one letter and are two separate
// loops; VariantsAreDifferentSounds requires their samples to differ.
const char* const kLoops[] = {"Music_Scene_1", "Music_Scene_2", "Music_Scene_3",
                              "Music_Scene_4", "Music_scene_4", "Music_Home"};

struct SoundSetTest : ::testing::Test {
  EngineWith<AudioSystem> engine;
  // A ContentError becomes a test failure naming the clip, and the caller gets null, so each test
  // asserts on the pointer before using it.
  std::shared_ptr<AudioClip> clip(const std::string& name) {
    try {
      return AudioClip::loadResource(engine.resources(), name);
    } catch (const ContentError& e) {
      ADD_FAILURE() << "the build's sound set lacks " << name << ": " << e.what();
      return nullptr;
    }
  }
};

float peakOf(const std::vector<int16_t>& samples) {
  // The peak is held as an int because the magnitude of -32768 doesn't fit 16 bits. Dividing by
  // 32768 makes that sample exactly 1.0, while 32767 comes out just below it.
  int p = 0;
  for (int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
  return static_cast<float>(p) / 32768.0f;
}

// Loudness of frames [from, to) of one channel.
float rmsOf(const std::vector<int16_t>& samples, int channels, int channel, int64_t from, int64_t to) {
  double sum = 0;
  for (int64_t i = from; i < to; ++i) {
    double v = samples[static_cast<size_t>(i * channels + channel)] / 32768.0;
    sum += v * v;
  }
  // An empty range gives 0 instead of dividing by zero.
  return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0;
}

// SoundSetTest is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class EffectClipTest : public SoundSetTest, public ::testing::WithParamInterface<ExpectedSound> {};

TEST_P(EffectClipTest, IsAudibleUnclippedMonoAndOfItsLength) {
  const ExpectedSound& expected = GetParam();
  auto c = clip(expected.name);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name(), expected.name);
  EXPECT_EQ(c->channels(), 1) << "effects are placed in the world, so they are mono";
  EXPECT_GE(c->length(), expected.minSeconds);
  EXPECT_LE(c->length(), expected.maxSeconds);
  const std::vector<int16_t> samples = c->readSamples();
  float peak = peakOf(samples);
  EXPECT_GT(peak, 0.5f) << "loud enough to be heard at volume 1";
  // The limit falls between 32735, which passes, and 32736, which fails, so a peak has to stay a
  // little short of full scale.
  EXPECT_LT(peak, 0.999f) << "clipped";
  // 200 of 32768 is about 0.6 % of full scale, small enough a jump from silence.
  EXPECT_LT(std::abs(samples.front()), 200) << "starts without a click";
  EXPECT_LT(std::abs(samples.back()), 200) << "ends without a click";
  if (expected.loudestBy > 0) {
    // Compares magnitudes, so a negative peak counts as much as a positive one. Of equal peaks the
    // first is taken.
    auto loudest = std::max_element(samples.begin(), samples.end(),
                                    [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    // In a mono clip the sample index is also the frame index: 2205 at 44100 Hz is 0.05 s.
    float at = static_cast<float>(loudest - samples.begin()) / static_cast<float>(c->frequency());
    EXPECT_LT(at, expected.loudestBy) << "a struck sound is at its loudest straight away";
    int64_t tenth = c->frequency() / 10;
    // The last tenth of a second must be below a quarter of the first tenth's level, about 12 dB
    // down.
    EXPECT_LT(rmsOf(samples, 1, 0, c->sampleFrames() - tenth, c->sampleFrames()), rmsOf(samples, 1, 0, 0, tenth) * 0.25f)
        << "and it dies away";
  }
}

INSTANTIATE_TEST_SUITE_P(Set, EffectClipTest, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.name); });

class AmbientLoopTest : public SoundSetTest, public ::testing::WithParamInterface<const char*> {};

// Two checks work together: the jump from end to start is measured against the loop's own steps,
// and the level at both ends against the whole loop. Either alone could be met by a loop that is
// heard to restart.
TEST_P(AmbientLoopTest, LastsTwentyToFortySecondsAndJoinsWithoutASeam) {
  auto c = clip(GetParam());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->channels(), 2);
  EXPECT_GE(c->length(), 20.0f);
  EXPECT_LE(c->length(), 40.0f);
  const std::vector<int16_t> samples = c->readSamples();
  float peak = peakOf(samples);
  EXPECT_GT(peak, 0.3f);
  EXPECT_LT(peak, 0.999f);
  const int64_t n = c->sampleFrames();
  // Half a second of frames, the stretch measured at each end of the loop.
  const int64_t half = c->frequency() / 2;
  // The channels are measured apart, so a seam on one side can't be hidden by the other.
  for (int ch = 0; ch < 2; ++ch) {
    // The step from the last sample to the first is no bigger than the loop's ordinary steps.
    std::vector<int> steps;
    // Neighbouring samples of one channel lie two apart in the interleaved data. Steps are ints
    // because two 16-bit samples can differ by up to 65535.
    for (int64_t i = 1; i < n; ++i)
      steps.push_back(std::abs(samples[static_cast<size_t>(i * 2 + ch)] - samples[static_cast<size_t>((i - 1) * 2 + ch)]));
    // Puts the 99th percentile in its place without sorting the rest: of 1000 steps, index 990,
    // with nine at least as large after it. Using the largest step instead would let one sharp
    // sound in the loop excuse a click at the seam.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    int usual = steps[steps.size() * 99 / 100];
    // When the loop repeats, the first sample follows the last, so this is the step heard there.
    int seam = std::abs(samples[static_cast<size_t>(ch)] - samples[static_cast<size_t>((n - 1) * 2 + ch)]);
    EXPECT_LE(seam, usual) << "channel " << ch;
    // And it does not hide the seam by fading out and in.
    float whole = rmsOf(samples, 2, ch, 0, n);
    // A loop that fades to nothing at both ends has a seam of about 0 and would pass the check
    // above; here each end must keep over 30 % of the whole loop's level.
    EXPECT_GT(rmsOf(samples, 2, ch, 0, half), whole * 0.3f) << "channel " << ch << " fades in";
    EXPECT_GT(rmsOf(samples, 2, ch, n - half, n), whole * 0.3f) << "channel " << ch << " fades out";
  }
}

INSTANTIATE_TEST_SUITE_P(Set, AmbientLoopTest, ::testing::ValuesIn(kLoops),
                         [](const auto& info) { return std::string(info.param); });

// The game trusts an Ogg file's header for the clip's length, so loading the set decodes nothing.
TEST_F(SoundSetTest, ShipsAsOggVorbisWhoseHeadersGiveTheLengthsTheyDecodeTo) {
  // One known sound locates the folder, and everything in that folder is then checked. Looking for
  // .wav as well lets a set of the wrong format be found and reported by the extension check.
  const std::filesystem::path one = engine.resources().find("Sounds/UIClick", {".wav", ".ogg"});
  ASSERT_FALSE(one.empty()) << "the build's sound set lacks UIClick";
  for (const auto& entry : std::filesystem::directory_iterator(one.parent_path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(entry.path().extension(), ".ogg") << name;
    SoundFile sound(entry.path());
    EXPECT_TRUE(sound.framesAreExact()) << name;
    // The header's frame count times the channels must equal the samples decoded: 30 s of stereo
    // at 44100 Hz is 1323000 frames and 2646000 samples.
    EXPECT_EQ(static_cast<int64_t>(sound.readAll().size()), sound.frames() * sound.channels()) << name;
  }
}

TEST_F(SoundSetTest, VariantsAreDifferentSounds) {
  for (const auto& group : std::vector<std::vector<std::string>>{{"Shot_Rifle", "Shot_Bolt", "Shot_Heavy"},
                                                                  {"Hit_Flesh_1", "Hit_Flesh_2", "Hit_Flesh_3"},
                                                                  {"Step_1", "Step_2", "Step_3"},
                                                                  {"Music_Scene_4", "Music_scene_4"}}) {
    // Compares each pair in a group once: three sounds give the pairs 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < group.size(); ++i)
      for (size_t j = i + 1; j < group.size(); ++j) {
        auto a = clip(group[i]), b = clip(group[j]);
        // A missing clip ends the whole test here, so later groups are not compared.
        ASSERT_TRUE(a && b);
        // Only an exact match in length and in every sample counts as the same sound.
        EXPECT_NE(a->readSamples(), b->readSamples()) << group[i] << " and " << group[j] << " are the same sound";
      }
  }
}

}  // namespace
}  // namespace ws::test
