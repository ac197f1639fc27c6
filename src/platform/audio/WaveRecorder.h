#pragma once
// A 16-bit PCM WAV file written as the mix is rendered. It is filled under a temporary name
// beside the target and takes the target's name only once finished, so a half-written
// recording never stands where a finished one is expected.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

namespace ws {

class WaveRecorder {
 public:
  WaveRecorder() = default;
  WaveRecorder(const WaveRecorder&) = delete;
  WaveRecorder& operator=(const WaveRecorder&) = delete;
  ~WaveRecorder();

  // Starts the file; false (with `why`) when it cannot be written.
  bool open(const std::filesystem::path& target, int channels, int rate, std::string& why);
  bool isOpen() const { return file_ != nullptr; }
  // Appends interleaved frames.
  void write(std::span<const int16_t> samples);
  // Completes the header and moves the file into place; false (with `why`) on failure.
  bool finish(std::string& why);
  int64_t framesWritten() const { return frames_; }

 private:
  void writeHeader();

  std::FILE* file_ = nullptr;
  std::filesystem::path target_;
  std::filesystem::path partial_;
  int channels_ = 2;
  int rate_ = 44100;
  int64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace ws
