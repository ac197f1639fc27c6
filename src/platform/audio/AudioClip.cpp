/*
 * Describes a sound by channels, sample rate and frame count, settled when the clip is made, and
 * supplies its samples on request. load() opens the file to learn those three facts and lets the
 * samples go; readSamples() opens it again later and holds what it finds to them. loadResource()
 * turns a name into a path and shares one clip per path through the resource cache.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

#include "platform/audio/SoundFile.h"
#include "platform/core/ContentError.h"
#include "platform/scene/Resources.h"

namespace ws {

namespace {
constexpr int kMaxChannels = 2;
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
  if (channels_ < 1 || channels_ > kMaxChannels)
    throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(channels_) +
                                " channels, expected 1 or 2");
  if (frequency_ <= 0)
    throw std::invalid_argument("audio clip '" + name_ + "': sample rate " + std::to_string(frequency_) +
                                ", expected a positive rate");
  // Drops a trailing partial frame, so the sample count divides evenly by the channels: 7 samples
  // in stereo become 6, which is 3 frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
  frames_ = static_cast<int64_t>(samples_.size()) / channels_;
}

// name_ is declared before file_, so it is initialised first and reads the path before the move
// empties it.
AudioClip::AudioClip(FileTag, std::filesystem::path file, int channels, int frequency, int64_t frames)
    : name_(file.stem().string()), file_(std::move(file)), channels_(channels), frequency_(frequency), frames_(frames) {}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& path) {
  SoundFile sound(path);
  // When the file's own frame count is not exact, the whole sound is decoded once to count it.
  const int64_t frames = sound.framesAreExact() ? sound.frames()
                                                : static_cast<int64_t>(sound.readAll().size()) / sound.channels();
  if (frames <= 0) throw ContentError(path.string(), "", "a sound with at least one sample");
  return std::shared_ptr<AudioClip>(new AudioClip(FileTag{}, path, sound.channels(), sound.frequency(), frames));
}

std::vector<int16_t> AudioClip::readSamples() const {
  if (file_.empty()) return samples_;
  SoundFile sound(file_);
  // With another channel count or rate, frames_ would no longer give the same number of samples or
  // seconds, so the file is refused rather than fitted.
  if (sound.channels() != channels_ || sound.frequency() != frequency_)
    throw ContentError(file_.string(), "", "the sound it held when the game loaded it (the file was changed)");
  std::vector<int16_t> samples = sound.readAll();
  // A file cut short since it was loaded plays its missing end as silence: the clip's length
  // is what the game has been timing it by.
  samples.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0);
  return samples;
}

std::string AudioClip::resourcePathOf(const std::string& nameOrPath) {
  return nameOrPath.find('/') == std::string::npos ? "Sounds/" + nameOrPath : nameOrPath;
}

std::shared_ptr<AudioClip> AudioClip::loadResource(Resources& resources, const std::string& nameOrPath) {
  const std::string path = resourcePathOf(nameOrPath);
  // The key is the full path, so "UIClick" and "Sounds/UIClick" share one clip.
  return resources.cached<AudioClip>("AudioClip:" + path, [&] {
    auto clip = load(resources.require(path, {".wav", ".ogg"}));
    clip->resourcePath_ = path;
    return clip;
  });
}

}  // namespace ws
