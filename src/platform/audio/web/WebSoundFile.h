#pragma once
// One sound file open for reading in the browser build: a WAV file's PCM samples, or an Ogg
// Vorbis stream decoded by stb_vorbis. The whole file is held in memory (the page's files are
// in memory already); samples come out as interleaved 16-bit frames.
#include <cstdint>
#include <string>
#include <vector>

struct stb_vorbis;

namespace ws {

class WebSoundFile {
 public:
  // Null with *why set when the file cannot be read as a sound.
  static WebSoundFile* open(const char* path, std::string* why);
  ~WebSoundFile();

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  int64_t frames() const { return frames_; }
  int format() const { return format_; }
  int64_t read(int16_t* out, int64_t frames);
  // The same samples as floats from -1 to 1.
  int64_t readFloats(float* out, int64_t frames);
  int64_t seek(int64_t frame);
  int error() const { return error_; }

 private:
  WebSoundFile() = default;
  bool openWav(std::string* why);
  bool openOgg(std::string* why);

  std::vector<unsigned char> bytes_;
  std::vector<int16_t> scratch_;  // readFloats' samples before they widen: no allocation once grown
  stb_vorbis* vorbis_ = nullptr;
  size_t dataStart_ = 0;  // WAV: where the samples begin, and how many bytes of them
  size_t dataBytes_ = 0;
  int bytesPerSample_ = 2;
  int channels_ = 0;
  int sampleRate_ = 0;
  int64_t frames_ = 0;
  int64_t position_ = 0;
  int format_ = 0;
  int error_ = 0;
};

}  // namespace ws
