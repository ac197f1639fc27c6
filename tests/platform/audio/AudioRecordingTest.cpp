// The mix rendered into a WAV file as game time passes (OpenAL Soft's loopback device): frames
// are stepped as fast as they come, and the file covers exactly the game time they spanned.
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

namespace ws::test {
namespace {

struct RecordingTest : AudioTest {
  std::filesystem::path mixFile = scratch.path / "mix.wav";

  void startRecording() {
    ASSERT_EQ(audio().open({AudioOutput::Recording, "", mixFile}), AudioOutput::Recording);
  }
  // Steps frames until nothing plays any more (or 5 s of frames have gone), then closes the
  // device and reads what it wrote.
  SoundData finish(const std::vector<AudioSource*>& sources) {
    for (int i = 0; i < 300; ++i) {
      bool any = false;
      for (AudioSource* s : sources) any = any || s->isPlaying();
      if (!any) break;
      engine.step(1.0f / 60);
    }
    audio().close();
    EXPECT_TRUE(std::filesystem::exists(mixFile));
    return readSound(mixFile);
  }
};

TEST_F(RecordingTest, APlayedClipLeavesItsEnergyInTheFile) {
  startRecording();
  AudioSource* s = makeSource("Speaker", toneClip("Tone", 0.5f));
  s->play();
  EXPECT_TRUE(s->isPlaying());
  SoundData mix = finish({s});
  ASSERT_GT(mix.frames(), 0);
  EXPECT_GT(mix.peak(), 0.2f);
  EXPECT_GT(mix.rms(0) + mix.rms(1), 0.05f);
  EXPECT_NEAR(mix.audibleSeconds(0.05f), 0.5f, 0.06f) << "the tone lasts as long as the clip";
}

// A clip from a file holds no samples of its own: the device reads them from the file when the
// clip first plays, be it WAV or OGG.
struct FileClipCase {
  const char* name;
  const char* file;
  int format;
};
void PrintTo(const FileClipCase& c, std::ostream* os) { *os << c.name; }

class RecordedFileClipTest : public RecordingTest, public ::testing::WithParamInterface<FileClipCase> {};

TEST_P(RecordedFileClipTest, IsReadFromItsFileWhenItFirstPlays) {
  const std::filesystem::path file = scratch.path / GetParam().file;
  writeSound(file, toneSamples(0.5f, 1, 22050), 1, 22050, GetParam().format);
  auto clip = AudioClip::load(file);
  startRecording();
  AudioSource* s = makeSource("Speaker", clip);
  s->play();
  SoundData mix = finish({s});
  EXPECT_GT(mix.peak(), 0.2f);
  EXPECT_NEAR(mix.audibleSeconds(0.05f), 0.5f, 0.06f) << "the whole clip plays";
}

INSTANTIATE_TEST_SUITE_P(Files, RecordedFileClipTest,
                         ::testing::Values(FileClipCase{"Wav", "Tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                                           FileClipCase{"OggVorbis", "Tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingTest, AClipWhoseFileWentAfterLoadingPlaysSilentlyAndSaysSoOnceNamingTheFile) {
  const std::filesystem::path file = scratch.path / "Gone.wav";
  writeSound(file, toneSamples(0.2f, 1, 22050), 1, 22050);
  auto clip = AudioClip::load(file);
  std::filesystem::remove(file);
  startRecording();
  AudioSource* s = makeSource("Speaker", clip);
  Log::startCapture();
  s->play();
  s->play();
  auto lines = Log::captured();
  Log::stopCapture();
  int naming = 0;
  for (const auto& l : lines) naming += l.find(file.string()) != std::string::npos;
  EXPECT_EQ(naming, 1);
  EXPECT_LT(finish({s}).peak(), 1e-4f);
}

// Music changes with the level: the device keeps a copy of only the piece that plays, and a
// piece it let go of plays again in full when it comes back.
TEST_F(RecordingTest, ALongClipIsLetGoWhenItsSourceMovesOnAndPlaysAgainWhenItReturns) {
  const float longSeconds = static_cast<float>(AudioSystem::kLongClipBytes) / (2 * 16000) + 1;
  auto home = std::make_shared<AudioClip>("Home", 1, 16000, toneSamples(longSeconds, 1, 16000, 220));
  auto level = std::make_shared<AudioClip>("Level", 1, 16000, toneSamples(longSeconds, 1, 16000, 330));
  auto click = toneClip("Click", 0.1f);
  startRecording();
  AudioSource* music = makeSource("Music", home);
  AudioSource* ui = makeSource("Ui", click);
  music->play();
  ui->play();
  frames(12, 1.0f / 60);
  EXPECT_EQ(audio().deviceBufferCount(), 2u);
  music->clip = level;
  music->play();
  frames(12, 1.0f / 60);
  EXPECT_EQ(audio().deviceBufferCount(), 2u) << "the level's music and the click, not the home music";
  music->clip = home;
  music->play();
  frames(12, 1.0f / 60);
  music->stop();
  audio().close();
  SoundData mix = readSound(mixFile);
  EXPECT_NEAR(mix.audibleSeconds(0.05f), 0.6f, 0.03f) << "music throughout, the home music again at the end";
  EXPECT_GT(mix.rms(0), 0.1f);
}

// Music from a file plays a piece at a time: the device never holds the whole of it, and it
// plays to its end, loops, or starts where it is set, as a clip held whole does.
struct StreamCase {
  const char* name;
  bool loop;
  float startAt;       // seconds into the clip it is set to; negative: from the start
  float playFor;       // seconds of frames stepped
  float pausedFor;     // seconds paused, 1 s after it starts
  float audible;       // seconds heard
  float timeAtTheEnd;  // where the source says it is after them; negative: stopped
  const char* file = "Music.wav";  // the music ships as Ogg Vorbis: seeking and looping decode it
};
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class RecordedStreamTest : public RecordingTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(RecordedStreamTest, PlaysLikeAClipHeldWhole) {
  const StreamCase& c = GetParam();
  constexpr int kRate = 44100;
  const float seconds = static_cast<float>(AudioSystem::kLongClipBytes) / (4 * kRate) + 0.5f;
  const std::filesystem::path file = scratch.path / c.file;
  const bool ogg = file.extension() == ".ogg";
  writeSound(file, toneSamples(seconds, 2, kRate, 220), 2, kRate,
             ogg ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  startRecording();
  AudioSource* music = makeSource("Music", AudioClip::load(file));
  music->loop = c.loop;
  music->play();
  if (c.startAt >= 0) music->setTime(c.startAt);
  frames(6, 1.0f / 60);
  EXPECT_EQ(audio().deviceBufferCount(), 0u) << "the music is not held whole";
  int left = static_cast<int>(std::lround(c.playFor * 60)) - 6;
  if (c.pausedFor > 0) {
    frames(54, 1.0f / 60);
    music->pause();
    const int paused = static_cast<int>(std::lround(c.pausedFor * 60));
    frames(paused, 1.0f / 60);
    music->unPause();
    left -= 54 + paused;
  }
  frames(left, 1.0f / 60);
  if (c.timeAtTheEnd < 0)
    EXPECT_FALSE(music->isPlaying());
  else
    EXPECT_NEAR(music->time(), c.timeAtTheEnd, 0.05f);
  audio().close();
  SoundData mix = readSound(mixFile);
  EXPECT_NEAR(mix.audibleSeconds(0.05f), c.audible, 0.05f);
}

// The clip lasts 6.44 s.
INSTANTIATE_TEST_SUITE_P(Cases, RecordedStreamTest,
                         ::testing::Values(StreamCase{"ToItsEnd", false, -1, 7.5f, 0, 6.44f, -1},
                                           StreamCase{"Looping", true, -1, 8.0f, 0, 8.0f, 8.0f - 6.44f},
                                           StreamCase{"FromWhereItIsSet", false, 5.0f, 3.0f, 0, 1.44f, -1},
                                           StreamCase{"PausedAndResumed", true, -1, 5.0f, 3.0f, 5.0f, 2.0f},
                                           StreamCase{"OggLooping", true, -1, 8.0f, 0, 8.0f, 8.0f - 6.44f, "Music.ogg"},
                                           StreamCase{"OggFromWhereItIsSet", false, 5.0f, 3.0f, 0, 1.44f, -1, "Music.ogg"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingTest, PitchTwoPlaysTheClipInHalfTheTime) {
  startRecording();
  AudioSource* s = makeSource("Speaker", toneClip("Tone", 0.5f));
  s->pitch = 2;
  s->play();
  SoundData mix = finish({s});
  EXPECT_NEAR(mix.audibleSeconds(0.05f), 0.25f, 0.06f);
}

// Tones together louder than 16 bits hold are held under full scale rather than clipped flat
// against it, and stay about as loud as the file allows; tones that fit are not turned down.
struct LoudnessCase {
  const char* name;
  int tones;
  float amplitude;
  float leastPeak;
  float mostPeak;
};
void PrintTo(const LoudnessCase& c, std::ostream* os) { *os << c.name; }

class RecordedLoudnessTest : public RecordingTest, public ::testing::WithParamInterface<LoudnessCase> {};

TEST_P(RecordedLoudnessTest, TheMixStaysOffTheRailWithoutBeingTurnedDownMoreThanItNeeds) {
  const LoudnessCase& c = GetParam();
  startRecording();
  std::vector<AudioSource*> sources;
  for (int i = 0; i < c.tones; ++i) {
    auto clip = std::make_shared<AudioClip>("Loud", 1, 16000, toneSamples(0.5f, 1, 16000, 220, c.amplitude));
    sources.push_back(makeSource("Speaker " + std::to_string(i), clip));
  }
  for (AudioSource* s : sources) s->play();
  SoundData mix = finish(sources);
  ASSERT_GT(mix.frames(), 0);
  int atRail = 0;
  for (float s : mix.samples) atRail += std::fabs(s) >= 32767.0f / 32768.0f ? 1 : 0;
  EXPECT_EQ(atRail, 0) << atRail << " samples at full scale";
  EXPECT_GE(mix.peak(), c.leastPeak);
  EXPECT_LE(mix.peak(), c.mostPeak);
}

// A mono tone heard at the listener goes to both sides at about 0.6 of its level.
INSTANTIATE_TEST_SUITE_P(Cases, RecordedLoudnessTest,
                         ::testing::Values(LoudnessCase{"FourFullScaleTones", 4, 1.0f, 0.95f, PeakLimiter::kCeiling + 1e-4f},
                                           LoudnessCase{"OneFullScaleTone", 1, 1.0f, 0.58f, 0.61f},
                                           LoudnessCase{"OneQuietTone", 1, 0.2f, 0.116f, 0.122f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SilenceCase {
  const char* name;
  float sourceVolume;
  float listenerVolume;
};
void PrintTo(const SilenceCase& c, std::ostream* os) { *os << c.name; }

class RecordedSilenceTest : public RecordingTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(RecordedSilenceTest, VolumeZeroLeavesSilence) {
  startRecording();
  AudioListener::setVolume(GetParam().listenerVolume);
  AudioSource* s = makeSource("Speaker", toneClip("Tone", 0.4f));
  s->volume = GetParam().sourceVolume;
  s->play();
  s->playOneShot(toneClip("Shot", 0.2f));
  SoundData mix = finish({s});
  ASSERT_GT(mix.frames(), 0) << "the device ran and wrote frames";
  EXPECT_LT(mix.peak(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordedSilenceTest,
                         ::testing::Values(SilenceCase{"SourceVolumeZero", 0, 1}, SilenceCase{"ListenerVolumeZero", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SideCase {
  const char* name;
  float listenerYaw;
  Vec3 sourceAt;
  bool louderOnTheRight;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class RecordedSideTest : public RecordingTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(RecordedSideTest, APlacedSourceIsLouderOnItsSide) {
  startRecording();
  GameObject* ears = engine.createObject("Camera");
  ears->transform().setEulerAngles({0, GetParam().listenerYaw, 0});
  ears->addComponent<AudioListener>();
  AudioSource* s = makeSource("Speaker", toneClip("Tone", 0.3f), GetParam().sourceAt);
  s->spatialBlend = 1;
  s->play();
  SoundData mix = finish({s});
  ASSERT_EQ(mix.channels, 2);
  float left = mix.rms(0), right = mix.rms(1);
  if (GetParam().louderOnTheRight)
    EXPECT_GT(right, left * 1.5f) << "left " << left << ", right " << right;
  else
    EXPECT_GT(left, right * 1.5f) << "left " << left << ", right " << right;
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordedSideTest,
                         ::testing::Values(SideCase{"OnTheRight", 0, {4, 0, 0}, true},
                                           SideCase{"OnTheLeft", 0, {-4, 0, 0}, false},
                                           SideCase{"AheadOfAListenerTurnedLeft", -90, {0, 0, 4}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingTest, WithoutADeviceOneLineSaysSoAndSourcesKeepTheirClocks) {
  Log::startCapture();
  AudioOutput got = audio().open({AudioOutput::Recording, "No Such Device", mixFile});
  auto lines = Log::captured();
  Log::stopCapture();
  EXPECT_EQ(got, AudioOutput::Silent);
  EXPECT_FALSE(audio().hasDevice());
  int saying = 0;
  for (const auto& l : lines) saying += l.find("silently") != std::string::npos;
  EXPECT_EQ(saying, 1);

  AudioSource* s = makeSource("Speaker", toneClip("Tone", 0.5f));
  s->play();
  frames(31, 1.0f / 64);
  EXPECT_TRUE(s->isPlaying());
  frames(1, 1.0f / 64);
  EXPECT_FALSE(s->isPlaying());
  audio().close();
  EXPECT_FALSE(std::filesystem::exists(mixFile)) << "nothing was recorded";
}

TEST_F(RecordingTest, TheFileCoversExactlyTheGameTimeRecordedAndTheSoundStartsWhereItWasPlayed) {
  startRecording();
  frames(30, 1.0f / 60);  // half a second of silence first
  AudioSource* s = makeSource("Speaker", toneClip("Tone", 0.25f));
  s->play();
  frames(90, 1.0f / 60);
  audio().close();
  SoundData mix = readSound(mixFile);
  ASSERT_EQ(mix.rate, 44100);
  EXPECT_NEAR(static_cast<double>(mix.frames()), 2.0 * 44100, 2) << "two seconds of game time";
  int64_t first = -1;
  for (int64_t i = 0; i < mix.frames() && first < 0; ++i)
    if (std::fabs(mix.samples[static_cast<size_t>(i * mix.channels)]) > 0.05f) first = i;
  EXPECT_NEAR(static_cast<double>(first) / 44100, 0.5, 0.03) << "the tone starts on the frame it was played";
  EXPECT_NEAR(mix.audibleSeconds(0.05f), 0.25f, 0.03f);
}

TEST_F(RecordingTest, ClosingMidwayKeepsSourcesGoingOnTheirClocks) {
  startRecording();
  AudioSource* s = makeSource("Speaker", toneClip("Tone", 0.5f));
  s->play();
  frames(8, 1.0f / 64);
  audio().close();
  EXPECT_TRUE(s->isPlaying());
  frames(24, 1.0f / 64);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(std::filesystem::exists(mixFile));
}

}  // namespace
}  // namespace ws::test
