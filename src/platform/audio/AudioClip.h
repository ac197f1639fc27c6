#pragma once
// A sound: 16-bit samples, interleaved when there are two channels. Loaded from a WAV or OGG
// file, or found by name in the sound folder ("Sounds/<name>" among the resources).
//
// A clip loaded from a file keeps only what it is (channels, rate, length) and reads its samples
// again whenever they are asked for: the sound device keeps its own copy of a clip it plays, and
// the music alone would otherwise be held twice for the whole run. A clip made from samples
// keeps them.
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
  int64_t sampleFrames() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
  // Every sample (sampleFrames() × channels()); a file's clip reads its file again, so callers
  // take them once. Throws ContentError naming the file when it can no longer be read.
  std::vector<int16_t> readSamples() const;
  // The file it reads, or empty for a clip made from samples.
  const std::filesystem::path& file() const { return file_; }

 private:
  struct FileTag {};
  AudioClip(FileTag, std::filesystem::path file, int channels, int frequency, int64_t frames);

  std::string name_;
  std::string resourcePath_;
  std::filesystem::path file_;  // empty for a clip made from samples
  int channels_;
  int frequency_;
  int64_t frames_ = 0;
  std::vector<int16_t> samples_;  // only for a clip made from samples
};

}  // namespace ws
