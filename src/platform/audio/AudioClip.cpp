#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <stdexcept>

#include "platform/core/ContentError.h"
#include "platform/scene/Resources.h"

namespace ws {

namespace {

constexpr int kMaxChannels = 2;

struct SndFileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
  if (channels_ < 1 || channels_ > kMaxChannels)
    throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(channels_) +
                                " channels, expected 1 or 2");
  if (frequency_ <= 0)
    throw std::invalid_argument("audio clip '" + name_ + "': sample rate " + std::to_string(frequency_) +
                                ", expected a positive rate");
  samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& path) {
  const std::string file = path.string();
  if (!std::filesystem::is_regular_file(path)) throw ContentError(file, "", "an existing sound file");
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> sf(sf_open(file.c_str(), SFM_READ, &info));
  if (!sf) throw ContentError(file, "", std::string("a WAV or OGG sound (") + sf_strerror(nullptr) + ")");
  if (info.channels < 1 || info.channels > kMaxChannels)
    throw ContentError(file, "", "a sound with 1 or 2 channels, not " + std::to_string(info.channels));
  if (info.samplerate <= 0) throw ContentError(file, "", "a sound with a positive sample rate");
  // Frame counts of compressed files are estimates: read until the decoder runs dry.
  std::vector<int16_t> samples;
  // The header's frame count is close: reading into room for it avoids copies of a long sound.
  if (info.frames > 0 && info.frames < (sf_count_t{1} << 31))
    samples.reserve(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  std::vector<int16_t> chunk(4096 * static_cast<size_t>(info.channels));
  for (;;) {
    sf_count_t frames = sf_readf_short(sf.get(), chunk.data(), 4096);
    if (frames <= 0) break;
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + frames * info.channels);
  }
  if (sf_error(sf.get()) != SF_ERR_NO_ERROR)
    throw ContentError(file, "", std::string("a readable sound (") + sf_strerror(sf.get()) + ")");
  if (samples.empty()) throw ContentError(file, "", "a sound with at least one sample");
  samples.shrink_to_fit();  // clips stay loaded for the whole run
  return std::make_shared<AudioClip>(path.stem().string(), info.channels, info.samplerate, std::move(samples));
}

std::string AudioClip::resourcePathOf(const std::string& nameOrPath) {
  return nameOrPath.find('/') == std::string::npos ? "Sounds/" + nameOrPath : nameOrPath;
}

std::shared_ptr<AudioClip> AudioClip::loadResource(Resources& resources, const std::string& nameOrPath) {
  const std::string path = resourcePathOf(nameOrPath);
  return resources.cached<AudioClip>("AudioClip:" + path, [&] {
    auto clip = load(resources.require(path, {".wav", ".ogg"}));
    clip->resourcePath_ = path;
    return clip;
  });
}

}  // namespace ws
