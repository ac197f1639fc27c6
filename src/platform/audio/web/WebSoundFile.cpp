/*
 * Provides the libsndfile calls that SoundFile makes, backed by a small WAV parser and stb_vorbis.
 * Opening loads the whole file into memory and picks the parser by its first bytes; WAV samples
 * are then read straight from those bytes, while Ogg goes through the decoder. The handle given
 * out is the WebSoundFile itself, owned by the caller until sf_close(). Reads and seeks move one
 * shared position.
 */
#include "WebSoundFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "sndfile.h"

#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

namespace ws {

namespace {

// The top byte is widened to unsigned before its shift, as a value of 128 or more would otherwise
// land in an int's sign bit.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A failed open leaves no object to ask, so its reason is kept here for sf_strerror(nullptr).
std::string lastError;

}  // namespace

WebSoundFile* WebSoundFile::open(const char* path, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *why = "the file cannot be opened";
    return nullptr;
  }
  auto* file = new WebSoundFile();
  file->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const auto& b = file->bytes_;
  // The size checks come first so that the comparisons stay inside a very short file.
  const bool wav = b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
  const bool ogg = b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
  if ((wav && file->openWav(why)) || (ogg && file->openOgg(why))) return file;
  if (!wav && !ogg) *why = "neither a WAV nor an Ogg file";
  delete file;
  return nullptr;
}

WebSoundFile::~WebSoundFile() {
  // Null for a WAV. The decoder works on `bytes_` in place, and members are destroyed only after
  // this body, so it is closed while its data still exists.
  if (vorbis_) stb_vorbis_close(vorbis_);
}

bool WebSoundFile::openWav(std::string* why) {
  bool haveFormat = false;
  // Walks the chunks after the 12-byte RIFF header, each with a 4-byte name and a 4-byte size
  // before its body. Unknown chunks are stepped over, and so is a data chunk that comes before the
  // format, since its frames could not be counted yet.
  for (size_t at = 12; at + 8 <= bytes_.size();) {
    const unsigned char* chunk = bytes_.data() + at;
    const size_t size = le32(chunk + 4);
    const size_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes_.size()) {
      const int tag = le16(chunk + 8);
      // Offsets count from the chunk's name, so the body's first field is at 8. Tag 1 is plain
      // PCM.
      channels_ = le16(chunk + 10);
      sampleRate_ = static_cast<int>(le32(chunk + 12));
      const int bits = le16(chunk + 22);
      if (tag != 1 || (bits != 8 && bits != 16)) {
        *why = "a WAV file of a kind this reader does not know (only 8- and 16-bit PCM)";
        return false;
      }
      bytesPerSample_ = bits / 8;
      format_ = SF_FORMAT_WAV | (bits == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
      dataStart_ = body;
      // A size reaching past the end of the file is cut to the bytes present. With 16-bit stereo,
      // 4002 bytes make 1000 frames and the odd 2 bytes are left out.
      dataBytes_ = std::min(size, bytes_.size() - body);
      if (channels_ <= 0) break;
      frames_ = static_cast<int64_t>(dataBytes_ / (static_cast<size_t>(bytesPerSample_) * channels_));
      return true;
    }
    // Chunk bodies are padded to an even length: one of 5 bytes at 36 puts the next at 36 + 8 + 5
    // + 1 = 50.
    at = body + size + (size & 1);
  }
  *why = "a WAV file without its format or its samples";
  return false;
}

bool WebSoundFile::openOgg(std::string* why) {
  int failure = 0;
  // stb_vorbis keeps a pointer to these bytes rather than a copy, so `bytes_` must not change
  // while the decoder is open.
  vorbis_ = stb_vorbis_open_memory(bytes_.data(), static_cast<int>(bytes_.size()), &failure, nullptr);
  if (!vorbis_) {
    *why = "an Ogg file that is not readable Vorbis (stb_vorbis error " + std::to_string(failure) + ")";
    return false;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
  channels_ = info.channels;
  sampleRate_ = static_cast<int>(info.sample_rate);
  frames_ = stb_vorbis_stream_length_in_samples(vorbis_);
  format_ = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  return true;
}

int64_t WebSoundFile::read(int16_t* out, int64_t frames) {
  if (vorbis_) {
    int64_t done = 0;
    while (done < frames) {
      // The length passed counts samples over all channels, but the result counts frames: 100
      // stereo frames ask for 200 and return at most 100.
      const int got = stb_vorbis_get_samples_short_interleaved(vorbis_, channels_, out + done * channels_,
                                                                static_cast<int>((frames - done) * channels_));
      if (got <= 0) break;
      done += got;
    }
    position_ += done;
    return done;
  }
  // Limited to what is left, so a read at the end gives 0.
  const int64_t n = std::clamp<int64_t>(frames_ - position_, 0, frames);
  const unsigned char* p = bytes_.data() + dataStart_ + static_cast<size_t>(position_) * bytesPerSample_ * channels_;
  // 8-bit WAV samples are unsigned around 128: 128 becomes 0, 0 becomes -32768 and 255 becomes
  // 32512.
  for (int64_t i = 0; i < n * channels_; ++i)
    out[i] = bytesPerSample_ == 1 ? static_cast<int16_t>((p[i] - 128) << 8) : static_cast<int16_t>(le16(p + 2 * i));
  position_ += n;
  return n;
}

int64_t WebSoundFile::readFloats(float* out, int64_t frames) {
  scratch_.resize(static_cast<size_t>(frames * channels_));
  const int64_t got = read(scratch_.data(), frames);
  // Dividing by a power of two is exact in a float, so toSample() in SoundFile.cpp gets the same
  // 16-bit value back.
  for (int64_t i = 0; i < got * channels_; ++i) out[i] = static_cast<float>(scratch_[static_cast<size_t>(i)]) / 32768.0f;
  return got;
}

int64_t WebSoundFile::seek(int64_t frame) {
  // A frame past the end lands on the end and that position is returned, so SoundFile::seek(),
  // which compares it with its request, gives false.
  frame = std::clamp<int64_t>(frame, 0, frames_);
  if (vorbis_ && !stb_vorbis_seek(vorbis_, static_cast<unsigned>(frame))) {
    error_ = SF_ERR_MALFORMED_FILE;
    return -1;
  }
  position_ = frame;
  return frame;
}

}  // namespace ws

// The mode is ignored: files are opened for reading only. `info` is filled in only on success.
SNDFILE* sf_open(const char* path, int, SF_INFO* info) {
  std::string why;
  ws::WebSoundFile* file = ws::WebSoundFile::open(path, &why);
  if (!file) {
    ws::lastError = why;
    return nullptr;
  }
  *info = SF_INFO{};
  info->frames = file->frames();
  info->samplerate = file->sampleRate();
  info->channels = file->channels();
  info->format = file->format();
  info->sections = 1;
  info->seekable = 1;
  return file;
}

int sf_close(SNDFILE* file) {
  delete file;
  return 0;
}

sf_count_t sf_readf_short(SNDFILE* file, short* out, sf_count_t frames) { return file->read(out, frames); }

sf_count_t sf_readf_float(SNDFILE* file, float* out, sf_count_t frames) { return file->readFloats(out, frames); }

// Only positions counted from the start are supported; other origins return -1 and move nothing.
sf_count_t sf_seek(SNDFILE* file, sf_count_t frame, int whence) {
  return whence == SEEK_SET ? file->seek(frame) : -1;
}

int sf_error(SNDFILE* file) { return file ? file->error() : SF_ERR_NO_ERROR; }

// Without a handle this is the reason of the latest failed open, and the pointer holds only until
// another open fails.
const char* sf_strerror(SNDFILE* file) {
  if (file) return file->error() ? "the sound file is damaged" : "no error";
  return ws::lastError.c_str();
}
