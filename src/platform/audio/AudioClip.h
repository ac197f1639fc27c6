#pragma once
// A sound in memory: 16-bit samples, interleaved when there are two channels. Loaded from a WAV
// or OGG file, or found by name in the sound folder ("Sounds/<name>" among the resources).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ws {

class Resources;

class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);

  // Reads a WAV or OGG file with one or two channels. A file that is missing, unreadable or
  // holds no sound throws ContentError naming the file.
  static std::shared_ptr<AudioClip> load(const std::filesystem::path& path);
  // A clip by name ("UIClick", looked for as "Sounds/UIClick") or by resource path
  // ("Sounds/UIClick"), loaded once per engine. A missing one throws ContentError naming it.
  static std::shared_ptr<AudioClip> loadResource(Resources& resources, const std::string& nameOrPath);
  static std::string resourcePathOf(const std::string& nameOrPath);

  const std::string& name() const { return name_; }
  // The resource path it was found under, or empty when it came from elsewhere.
  const std::string& resourcePath() const { return resourcePath_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int64_t sampleFrames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
  float length() const { return static_cast<float>(sampleFrames()) / static_cast<float>(frequency_); }
  const std::vector<int16_t>& samples() const { return samples_; }

 private:
  std::string name_;
  std::string resourcePath_;
  int channels_;
  int frequency_;
  std::vector<int16_t> samples_;
};

}  // namespace ws
