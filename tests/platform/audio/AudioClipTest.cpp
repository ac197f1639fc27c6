/*
 * Checks sound loading end to end: the tests write small sound files into a scratch folder, load
 * them as AudioClips and compare name, length, channels, rate and samples with what was written.
 * Broken files must end in a ContentError that names the file and what was expected. The later
 * tests go through the engine's resources and then the scene loader, so the same clip is reached
 * by name, by path and from a content file's field.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AudioFixture.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/core/ContentError.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"

namespace ws::test {
namespace {

// One sound to write and the facts its clip must report. The format joins a libsndfile container
// and an encoding, so one test body covers PCM, float and Vorbis data.
struct ClipFile {
  const char* name;
  const char* file;
  int format;
  int channels;
  int rate;
  float seconds;
};
// GoogleTest finds this by argument lookup and shows the case's name in failure messages instead
// of the struct's raw bytes.
void PrintTo(const ClipFile& c, std::ostream* os) { *os << c.name; }

class ClipFileTest : public ::testing::TestWithParam<ClipFile> {};

TEST_P(ClipFileTest, ReportsItsNameLengthChannelsAndRate) {
  const ClipFile& c = GetParam();
  ScratchFolder dir;
  writeSound(dir.path / c.file, toneSamples(c.seconds, c.channels, c.rate), c.channels, c.rate, c.format);
  auto clip = AudioClip::load(dir.path / c.file);
  EXPECT_EQ(clip->name(), std::filesystem::path(c.file).stem().string());
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_EQ(clip->frequency(), c.rate);
  // A file holds whole frames, so the length can miss the asked-for time: 0.75 s at 22050 Hz is
  // 16537.5 frames, half a frame off whichever way it is rounded. One and a half frames of slack
  // covers that at each rate.
  EXPECT_NEAR(clip->length(), c.seconds, 1.5f / c.rate);
  const std::vector<int16_t> samples = clip->readSamples();
  // A frame is one sample per channel, so a stereo clip returns twice as many samples as frames.
  EXPECT_EQ(static_cast<int64_t>(samples.size()), clip->sampleFrames() * c.channels);
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // The wide margin, 0.45 to 0.55 of full scale, leaves room for Vorbis, which does not give back
  // the exact samples.
  EXPECT_NEAR(peak / 32767.0, 0.5, 0.05) << "the samples are the tone that was written";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ClipFileTest,
    ::testing::Values(ClipFile{"HalfSecondMonoWav", "Half.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, 0.5f},
                      ClipFile{"StereoWav", "Stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, 0.75f},
                      ClipFile{"FloatWav", "Float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 8000, 2.0f},
                      ClipFile{"OggVorbis", "Calls.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// A loud compressed sound decodes to values a little past full scale (a square wave's edges ring);
// they stay at the rail they were heading for instead of wrapping round to the other one.
TEST(LoudCompressedClip, IsHeldAtFullScaleNotWrappedRound) {
  ScratchFolder dir;
  const auto file = dir.path / "Square.ogg";
  std::vector<int16_t> square(22050);
  // Each half period is 50 samples, starting low: samples 0 to 49 are -32700, 50 to 99 are 32700.
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 32700 : -32700;
  writeSound(file, square, 1, 22050, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  const std::vector<int16_t> samples = AudioClip::load(file)->readSamples();
  // Must hold before the loop, which indexes both vectors by the same position.
  ASSERT_EQ(samples.size(), square.size());
  // Counts samples with the wrong sign or quieter than 20000. A value of 33000 wrapped into 16
  // bits would read -32536 and be caught by its sign.
  int wrapped = 0;
  // Each half period, clear of its edges, has the written sign.
  for (size_t i = 0; i < samples.size(); ++i)
    if (i % 50 >= 5 && i % 50 < 45 && ((samples[i] > 0) != (square[i] > 0) || std::abs(samples[i]) < 20000)) ++wrapped;
  EXPECT_EQ(wrapped, 0);
  // The written peak is only 32700, so reaching 32767 also shows that the decoder did overshoot
  // and that the check above was put to the test.
  EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), 32767) << "the overshoot is held at the rail";
}

// One way for a file to be bad: a function that makes it at the given path, and a piece of text
// the error's expectation must contain.
struct BadClipFile {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;  // null: no file at all
  const char* expected;
};
void PrintTo(const BadClipFile& c, std::ostream* os) { *os << c.name; }

class BadClipFileTest : public ::testing::TestWithParam<BadClipFile> {};

TEST_P(BadClipFileTest, IsRefusedWithTheFileNamed) {
  ScratchFolder dir;
  auto path = dir.path / "Broken.wav";
  if (GetParam().make) GetParam().make(path);
  try {
    // Only a ContentError is caught here; an exception of another type leaves the test body and
    // fails the test.
    AudioClip::load(path);
    FAIL() << "loaded a bad sound file";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), path.string());
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    EXPECT_NE(e.expected().find(GetParam().expected), std::string::npos) << e.expected();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadClipFileTest,
    ::testing::Values(
        BadClipFile{"Missing", nullptr, "existing sound file"},
        BadClipFile{"NotASound", [](const std::filesystem::path& p) { std::ofstream(p) << "RIFF, but only in name"; },
                    "WAV or OGG"},
        BadClipFile{"NoSamples", [](const std::filesystem::path& p) { writeSound(p, {}, 1, 22050); },
                    "at least one sample"},
        BadClipFile{"FourChannels",
                    [](const std::filesystem::path& p) { writeSound(p, toneSamples(0.1f, 4, 22050), 4, 22050); },
                    "1 or 2 channels"}),
    [](const auto& info) { return std::string(info.param.name); });

// Puts one quarter-second sound under Sounds in the scratch folder and makes that folder a
// resource root, so "Beep" and "Sounds/Beep" can both name it.
struct ClipResourceTest : AudioTest {
  ClipResourceTest() {
    std::filesystem::create_directories(scratch.path / "Sounds");
    writeSound(scratch.path / "Sounds" / "Beep.wav", toneSamples(0.25f, 1, 22050), 1, 22050);
    engine.resources().addRoot(scratch.path);
  }
};

TEST_F(ClipResourceTest, IsFoundByNameOrPathInTheSoundFolderAndLoadedOnce) {
  auto byName = AudioClip::loadResource(engine.resources(), "Beep");
  auto byPath = AudioClip::loadResource(engine.resources(), "Sounds/Beep");
  // Compares pointers, not contents: both lookups must return the same clip object. The first is
  // still held during the second, so this says nothing about a clip that has been released in
  // between.
  EXPECT_EQ(byName, byPath);
  EXPECT_EQ(byName->name(), "Beep");
  EXPECT_EQ(byName->resourcePath(), "Sounds/Beep");
  EXPECT_NEAR(byName->length(), 0.25f, 1e-4f);
}

TEST_F(ClipResourceTest, AMissingNameIsAnErrorNamingIt) {
  try {
    AudioClip::loadResource(engine.resources(), "NoSuchSound");
    FAIL() << "found a sound that does not exist";
  } catch (const ContentError& e) {
    // The bare name was asked for, yet the error must show it with the sound folder in front, the
    // place where it was looked up.
    EXPECT_NE(std::string(e.what()).find("Sounds/NoSuchSound"), std::string::npos) << e.what();
  }
}

// Describes an object with one AudioSource, with the clip's name left to the caller so that good
// and missing clips share the same description.
Json speaker(const Json& clip) {
  return Json{{"name", "Speaker"},
              {"components", Json::array({Json{{"type", "AudioSource"}, {"clip", clip}, {"volume", 0.25},
                                               {"loop", true}, {"pitch", 1.5}, {"playOnAwake", false},
                                               {"spatialBlend", 1.0}, {"minDistance", 2.0}, {"maxDistance", 40.0}}})}};
}

// Follows the fields through two copies: the template is instantiated, then the placed object is
// cloned. Both sources must carry every value from the description.
TEST_F(ClipResourceTest, ContentFilesNameClipsAndEveryFieldReachesTheSourceAndItsClones) {
  SceneLoader loader(engine);
  auto proto = loader.buildTemplate(speaker("Beep"), "Speaker.json");
  GameObject* placed = engine.instantiate(*proto);
  auto* live = placed->getComponent<AudioSource>();
  GameObject* clone = engine.instantiate(*placed);
  for (AudioSource* s : {live, clone->getComponent<AudioSource>()}) {
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip, nullptr);
    EXPECT_EQ(s->clip->name(), "Beep");
    EXPECT_FLOAT_EQ(s->volume, 0.25f);
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->pitch, 1.5f);
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(s->minDistance, 2.0f);
    EXPECT_FLOAT_EQ(s->maxDistance, 40.0f);
  }
  // Writing the field gives the full resource path, although the content file used the short name
  // "Beep".
  EXPECT_EQ(FieldCodec<std::shared_ptr<AudioClip>>::write(live->clip), Json("Sounds/Beep"));
}

TEST_F(ClipResourceTest, AContentFileNamingAMissingClipIsRefusedWithFileFieldAndName) {
  SceneLoader loader(engine);
  try {
    loader.buildTemplate(speaker("Sounds/Nope"), "Speaker.json");
    FAIL() << "built a source whose clip does not exist";
  } catch (const ContentError& e) {
    // The blame falls on the content file and its clip field, where the wrong name stands, while
    // the message still carries the sound's name.
    EXPECT_EQ(e.file(), "Speaker.json");
    EXPECT_NE(e.where().find("clip"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Sounds/Nope"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace ws::test
