#pragma once
// A sound file open for reading (WAV, OGG and the other formats libsndfile knows), giving 16-bit
// samples whatever it holds. A compressed file decodes to values a little past full scale where
// the sound is loud; they are held at full scale here, as converting them straight to 16 bits
// would wrap them round to the other rail (a loud click).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ws {

class SoundFile {
 public:
  // A file that is missing, is no sound, or has other than one or two channels throws
  // ContentError naming the file.
  explicit SoundFile(const std::filesystem::path& path);
  ~SoundFile();
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;

  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Frames the header gives: exact for uncompressed samples, and for Ogg Vorbis, whose last page
  // says where the sound ends.
  int64_t frames() const { return frames_; }
  bool framesAreExact() const { return framesAreExact_; }

  // Reads up to `frames` frames into `out` (room for frames × channels); returns how many were
  // read, 0 at the end. A file that cannot be decoded throws ContentError naming it.
  int64_t read(int16_t* out, int64_t frames);
  // Every sample from where the file stands to its end.
  std::vector<int16_t> readAll();
  // Moves to frame `frame`; false when the file cannot seek there.
  bool seek(int64_t frame);

 private:
  std::string file_;
  void* sound_ = nullptr;  // SNDFILE
  int channels_ = 0;
  int frequency_ = 0;
  int64_t frames_ = 0;
  bool framesAreExact_ = false;
  std::vector<float> decoded_;
};

}  // namespace ws
