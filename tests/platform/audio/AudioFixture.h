/*
 * Tones are made as 16-bit samples, then wrapped in an in-memory clip or written to disk. A test
 * plays them through the fixture's engine, which moves only when frames are stepped, and measures
 * what readSound returns. Samples are interleaved throughout, so a frame is one sample for each
 * channel, and lengths in frames and in samples differ by the channel count.
 */
#pragma once
// Sound files for the audio tests: tones written with libsndfile into a folder of the test's
// own, read back as float frames; and an engine with the audio components registered.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"
#include "EngineWith.h"

namespace ws::test {

struct SoundData {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;  // interleaved
  // Default data has zero channels and counts as no frames instead of dividing by zero.
  int64_t frames() const { return channels ? static_cast<int64_t>(samples.size()) / channels : 0; }
  float peak() const {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
  }
  // Root mean square of one channel.
  float rms(int channel) const {
    double sum = 0;
    for (int64_t i = 0; i < frames(); ++i) sum += double(samples[i * channels + channel]) * samples[i * channels + channel];
    return frames() ? static_cast<float>(std::sqrt(sum / frames())) : 0;
  }
  // Seconds from the first to the last frame louder than `threshold` on any channel.
  float audibleSeconds(float threshold) const {
    // -1 means no loud frame has been found yet. Silence between two loud stretches counts too,
    // since only the outer ends are kept.
    int64_t first = -1, last = -1;
    for (int64_t i = 0; i < frames(); ++i)
      for (int c = 0; c < channels; ++c)
        if (std::fabs(samples[i * channels + c]) > threshold) {
          if (first < 0) first = i;
          last = i;
        }
    // Both end frames count, hence the + 1: first 100 and last 8099 at 16000 Hz give 8000 frames,
    // 0.5 s. Empty data returns before the division by rate.
    return first < 0 ? 0 : static_cast<float>(last - first + 1) / rate;
  }
};

// Every channel gets the same value, so 0.25 s of stereo at 16000 Hz is 4000 frames and 8000
// samples. Keep amplitude within -1..1, or the scaled value no longer fits 16 bits.
inline std::vector<int16_t> toneSamples(float seconds, int channels, int rate, float hz = 440, float amplitude = 0.5f) {
  auto frames = static_cast<int64_t>(std::lround(seconds * rate));
  std::vector<int16_t> out;
  for (int64_t i = 0; i < frames; ++i) {
    float v = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / rate);
    for (int c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(std::lround(v * 32767)));
  }
  return out;
}

inline std::shared_ptr<AudioClip> toneClip(const std::string& name, float seconds, int rate = 16000) {
  return std::make_shared<AudioClip>(name, 1, rate, toneSamples(seconds, 1, rate));
}

inline void writeSound(const std::filesystem::path& path, const std::vector<int16_t>& samples, int channels, int rate,
                       int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  // ASSERT_NE returns from this function only, so the calling test goes on after a failure.
  ASSERT_NE(f, nullptr) << path << ": " << sf_strerror(nullptr);
  // Float files hold samples in -1..1, as every program writes them.
  sf_command(f, SFC_SET_SCALE_INT_FLOAT_WRITE, nullptr, SF_TRUE);
  // The count is in frames, not samples: 2000 stereo samples are 1000 frames.
  sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
  sf_close(f);
}

inline SoundData readSound(const std::filesystem::path& path) {
  SoundData d;
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) {
    // ASSERT macros need a void function, so the failure is recorded here and the caller gets
    // empty data.
    ADD_FAILURE() << path << ": " << sf_strerror(nullptr);
    return d;
  }
  d.channels = info.channels;
  d.rate = info.samplerate;
  d.samples.resize(static_cast<size_t>(info.frames * info.channels));
  sf_count_t got = sf_readf_float(f, d.samples.data(), info.frames);
  // Keeps only the frames really read, whatever count the header gave.
  d.samples.resize(static_cast<size_t>(got * info.channels));
  sf_close(f);
  return d;
}

// A folder of the test's own, removed afterwards.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    // The process id keeps parallel test runs apart, and the counter keeps folders within one
    // process apart.
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("ws-audio-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    // The overload taking an error code doesn't throw; an exception leaving a destructor would end
    // the program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

struct AudioTest : ::testing::Test {
  EngineWith<AudioSystem> engine;
  ScratchFolder scratch;
  AudioTest() { registerAudioComponents(engine.registry()); }

  AudioSystem& audio() { return engine.system<AudioSystem>(); }
  AudioSource* makeSource(const std::string& name, std::shared_ptr<AudioClip> clip, Vec3 at = Vec3(0)) {
    GameObject* go = engine.createObject(name);
    go->transform().setPosition(at);
    auto* s = go->addComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = std::move(clip);
    return s;
  }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine.step(dt);
  }
};

}  // namespace ws::test
