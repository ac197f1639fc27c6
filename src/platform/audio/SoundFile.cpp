/*
 * Pulls sound through libsndfile as floats, a chunk at a time, and converts it to 16-bit samples.
 * The constructor opens and checks the file, so a finished object has one or two channels and a
 * positive rate. read(), readAll() and seek() share the file's one position, and readAll() loops
 * over read() from wherever it stands. Opening and decoding failures surface as ContentError,
 * while seek() reports through its result.
 */
#include "platform/audio/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "platform/core/ContentError.h"

namespace ws {

namespace {

constexpr int kMaxChannels = 2;
constexpr int64_t kChunkFrames = 4096;

SNDFILE* asSound(void* s) { return static_cast<SNDFILE*>(s); }

// The mask drops the container bits, so 16-bit PCM is judged alike in any container. A count of 0
// is never taken as exact.
bool headerCountsFrames(const SF_INFO& info) {
  switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8: case SF_FORMAT_PCM_U8: case SF_FORMAT_PCM_16: case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32: case SF_FORMAT_FLOAT: case SF_FORMAT_DOUBLE: case SF_FORMAT_VORBIS:
      return info.frames > 0;
    default:
      return false;
  }
}

// 1.0 scales to 32768, one past the top, and is held at 32767; -0.5 gives -16384.
int16_t toSample(float v) {
  // libsndfile reads 16-bit samples as x / 32768, so this gives them back exactly.
  return static_cast<int16_t>(std::lrint(std::clamp(v * 32768.0f, -32768.0f, 32767.0f)));
}

}  // namespace

SoundFile::SoundFile(const std::filesystem::path& path) : file_(path.string()) {
  if (!std::filesystem::is_regular_file(path)) throw ContentError(file_, "", "an existing sound file");
  SF_INFO info{};
  sound_ = sf_open(file_.c_str(), SFM_READ, &info);
  if (!sound_) throw ContentError(file_, "", std::string("a WAV or OGG sound (") + sf_strerror(nullptr) + ")");
  channels_ = info.channels;
  frequency_ = info.samplerate;
  frames_ = static_cast<int64_t>(info.frames);
  framesAreExact_ = headerCountsFrames(info);
  if (channels_ < 1 || channels_ > kMaxChannels) {
    // The destructor does not run when a constructor throws, so the handle is closed here first.
    sf_close(asSound(sound_));
    throw ContentError(file_, "", "a sound with 1 or 2 channels, not " + std::to_string(channels_));
  }
  if (frequency_ <= 0) {
    sf_close(asSound(sound_));
    throw ContentError(file_, "", "a sound with a positive sample rate");
  }
}

SoundFile::~SoundFile() { sf_close(asSound(sound_)); }

int64_t SoundFile::read(int16_t* out, int64_t frames) {
  decoded_.resize(static_cast<size_t>(std::min(frames, kChunkFrames) * channels_));
  int64_t done = 0;
  while (done < frames) {
    // 10000 frames are fetched as 4096, 4096 and 1808, so `decoded_` needs room for one chunk at
    // most.
    const sf_count_t want = std::min(frames - done, kChunkFrames);
    const sf_count_t got = sf_readf_float(asSound(sound_), decoded_.data(), want);
    if (got <= 0) break;
    std::transform(decoded_.begin(), decoded_.begin() + got * channels_, out + done * channels_, toSample);
    done += got;
    if (got < want) break;
  }
  // A short read means either the end or a decoding failure; the error state tells them apart.
  if (sf_error(asSound(sound_)) != SF_ERR_NO_ERROR)
    throw ContentError(file_, "", std::string("a readable sound (") + sf_strerror(asSound(sound_)) + ")");
  return done;
}

std::vector<int16_t> SoundFile::readAll() {
  std::vector<int16_t> samples;
  // The header's count is close even where it is not exact: room for it avoids copies.
  if (frames_ > 0 && frames_ < (int64_t{1} << 31)) samples.reserve(static_cast<size_t>(frames_ * channels_));
  std::vector<int16_t> chunk(static_cast<size_t>(kChunkFrames * channels_));
  for (int64_t got; (got = read(chunk.data(), kChunkFrames)) > 0;)
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * channels_);
  return samples;
}

bool SoundFile::seek(int64_t frame) { return sf_seek(asSound(sound_), frame, SEEK_SET) == frame; }

}  // namespace ws
