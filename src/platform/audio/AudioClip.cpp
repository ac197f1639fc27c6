/*
 * Opens sounds through libsndfile and presents them as interleaved 16-bit samples. Loading a file
 * settles its channels, rate and frame count and then drops any decoded samples; readSamples later
 * opens the file again and fits what it decodes to that stored count. A clip built from samples
 * takes the other path: it has no file, so readSamples returns a copy of what it holds. Both paths
 * allow one or two channels and need a positive rate.
 */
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
using SoundFile = std::unique_ptr<SNDFILE, SndFileCloser>;

SoundFile openSound(const std::filesystem::path& path, SF_INFO& info) {
  const std::string file = path.string();
  if (!std::filesystem::is_regular_file(path)) throw ContentError(file, "", "an existing sound file");
  // sf_open reads the format field as well as filling the struct, so it has to start at zero.
  info = SF_INFO{};
  SoundFile sf(sf_open(file.c_str(), SFM_READ, &info));
  // With no handle to ask, the null argument fetches the reason the last open failed.
  if (!sf) throw ContentError(file, "", std::string("a WAV or OGG sound (") + sf_strerror(nullptr) + ")");
  if (info.channels < 1 || info.channels > kMaxChannels)
    throw ContentError(file, "", "a sound with 1 or 2 channels, not " + std::to_string(info.channels));
  if (info.samplerate <= 0) throw ContentError(file, "", "a sound with a positive sample rate");
  return sf;
}

// Uncompressed samples: the header's frame count is exact. Compressed files only give an
// estimate, so their length is what the decoder yields.
bool headerCountsFrames(const SF_INFO& info) {
  switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8: case SF_FORMAT_PCM_U8: case SF_FORMAT_PCM_16: case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32: case SF_FORMAT_FLOAT: case SF_FORMAT_DOUBLE:
      return info.frames > 0;
    default:
      return false;
  }
}

std::vector<int16_t> decode(SNDFILE* sf, const SF_INFO& info, const std::filesystem::path& path) {
  std::vector<int16_t> samples;
  // The header's frame count is close: reading into room for it avoids copies of a long sound.
  if (info.frames > 0 && info.frames < (sf_count_t{1} << 31))
    samples.reserve(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  std::vector<int16_t> chunk(4096 * static_cast<size_t>(info.channels));
  for (;;) {
    // Counts are in frames, not samples: a full stereo read returns 4096 and fills 8192 values,
    // hence the multiplication by channels when appending.
    sf_count_t frames = sf_readf_short(sf, chunk.data(), 4096);
    if (frames <= 0) break;
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + frames * info.channels);
  }
  // The loop ends the same way at the end of the sound and on a decoding error, so the error state
  // tells them apart.
  if (sf_error(sf) != SF_ERR_NO_ERROR)
    throw ContentError(path.string(), "", std::string("a readable sound (") + sf_strerror(sf) + ")");
  return samples;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
  if (channels_ < 1 || channels_ > kMaxChannels)
    throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(channels_) +
                                " channels, expected 1 or 2");
  if (frequency_ <= 0)
    throw std::invalid_argument("audio clip '" + name_ + "': sample rate " + std::to_string(frequency_) +
                                ", expected a positive rate");
  // Drops an incomplete last frame: 5 samples in stereo become 4, which makes 2 frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
  frames_ = static_cast<int64_t>(samples_.size()) / channels_;
}

// Leaves samples_ empty; a non-empty file_ is what sends readSamples to the disk.
AudioClip::AudioClip(FileTag, std::filesystem::path file, int channels, int frequency, int64_t frames)
    : name_(file.stem().string()), file_(std::move(file)), channels_(channels), frequency_(frequency), frames_(frames) {}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& path) {
  SF_INFO info;
  SoundFile sf = openSound(path, info);
  // A compressed file is decoded in full here just to count its frames, so loading one costs a
  // whole decode.
  const int64_t frames = headerCountsFrames(info)
                             ? static_cast<int64_t>(info.frames)
                             : static_cast<int64_t>(decode(sf.get(), info, path).size()) / info.channels;
  if (frames <= 0) throw ContentError(path.string(), "", "a sound with at least one sample");
  return std::shared_ptr<AudioClip>(new AudioClip(FileTag{}, path, info.channels, info.samplerate, frames));
}

std::vector<int16_t> AudioClip::readSamples() const {
  if (file_.empty()) return samples_;
  SF_INFO info;
  SoundFile sf = openSound(file_, info);
  // The stored frame count and rate describe the file as first loaded; samples in another layout
  // would play at the wrong speed or with mixed-up channels.
  if (info.channels != channels_ || info.samplerate != frequency_)
    throw ContentError(file_.string(), "", "the sound it held when the game loaded it (the file was changed)");
  // The resize below also cuts off extra sound if the file grew, so the result is exactly frames_
  // × channels_ values.
  std::vector<int16_t> samples = decode(sf.get(), info, file_);
  // A file cut short since it was loaded plays its missing end as silence: the clip's length
  // is what the game has been timing it by.
  samples.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0);
  return samples;
}

std::string AudioClip::resourcePathOf(const std::string& nameOrPath) {
  // A single slash anywhere makes it a full resource path, so a sound in a subfolder has to be
  // given with "Sounds/" in front.
  return nameOrPath.find('/') == std::string::npos ? "Sounds/" + nameOrPath : nameOrPath;
}

std::shared_ptr<AudioClip> AudioClip::loadResource(Resources& resources, const std::string& nameOrPath) {
  const std::string path = resourcePathOf(nameOrPath);
  // The key uses the completed path, so "UIClick" and "Sounds/UIClick" share one clip. The loader
  // sets resourcePath_ before the clip is handed out.
  return resources.cached<AudioClip>("AudioClip:" + path, [&] {
    auto clip = load(resources.require(path, {".wav", ".ogg"}));
    clip->resourcePath_ = path;
    return clip;
  });
}

}  // namespace ws
