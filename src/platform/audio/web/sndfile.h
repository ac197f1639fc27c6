#pragma once
// The browser build's stand-in for the few libsndfile calls the game makes: sounds are read from
// WAV (8- or 16-bit PCM) and Ogg Vorbis files through WebSoundFile. The names and meanings are
// libsndfile's, so the audio code reads sounds the same way on every platform.
#include <cstdint>
#include <cstdio>

using sf_count_t = int64_t;

struct SF_INFO {
  sf_count_t frames = 0;
  int samplerate = 0;
  int channels = 0;
  int format = 0;
  int sections = 0;
  int seekable = 0;
};

enum {
  SFM_READ = 0x10,
  SF_FORMAT_WAV = 0x010000,
  SF_FORMAT_OGG = 0x200000,
  SF_FORMAT_PCM_S8 = 0x0001,
  SF_FORMAT_PCM_16 = 0x0002,
  SF_FORMAT_PCM_24 = 0x0003,
  SF_FORMAT_PCM_32 = 0x0004,
  SF_FORMAT_PCM_U8 = 0x0005,
  SF_FORMAT_FLOAT = 0x0006,
  SF_FORMAT_DOUBLE = 0x0007,
  SF_FORMAT_VORBIS = 0x0060,
  SF_FORMAT_SUBMASK = 0x0000FFFF,
  SF_FORMAT_TYPEMASK = 0x0FFF0000,
  SF_ERR_NO_ERROR = 0,
  SF_ERR_UNRECOGNISED_FORMAT = 1,
  SF_ERR_SYSTEM = 2,
  SF_ERR_MALFORMED_FILE = 3,
};

namespace ws {
class WebSoundFile;
}
using SNDFILE = ws::WebSoundFile;

SNDFILE* sf_open(const char* path, int mode, SF_INFO* info);
int sf_close(SNDFILE* file);
sf_count_t sf_readf_short(SNDFILE* file, short* out, sf_count_t frames);
// Samples as floats from -1 to 1.
sf_count_t sf_readf_float(SNDFILE* file, float* out, sf_count_t frames);
sf_count_t sf_seek(SNDFILE* file, sf_count_t frame, int whence);
int sf_error(SNDFILE* file);
const char* sf_strerror(SNDFILE* file);
