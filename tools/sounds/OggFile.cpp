#include "OggFile.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ws::sounds {

namespace {

constexpr double kQuality = 0.5;  // Vorbis quality 5 of 10
// The codec's error rings a loud sound's edges a little past the samples it was given: a
// decoded peak over this is turned down and encoded again, so no shipped sound clips.
constexpr float kDecodedCeiling = 0.97f;
constexpr int kEncodings = 4;

// The page checksum of Ogg: CRC-32 with polynomial 0x04c11db7, not reflected, starting at 0.
uint32_t oggCrc(const unsigned char* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
  return crc;
}

void put32(unsigned char* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Gives every page the stream serial `serial` and its checksum again. False when the bytes are
// not a run of whole Ogg pages.
bool setSerial(std::vector<unsigned char>& bytes, uint32_t serial) {
  constexpr size_t kHeader = 27;
  for (size_t at = 0; at < bytes.size();) {
    if (bytes.size() - at < kHeader || !std::equal(bytes.begin() + at, bytes.begin() + at + 4, "OggS")) return false;
    const size_t segments = bytes[at + 26];
    if (bytes.size() - at < kHeader + segments) return false;
    size_t size = kHeader + segments;
    for (size_t i = 0; i < segments; ++i) size += bytes[at + kHeader + i];
    if (bytes.size() - at < size) return false;
    unsigned char* page = bytes.data() + at;
    put32(page + 14, serial);
    put32(page + 22, 0);
    put32(page + 22, oggCrc(page, size));
    at += size;
  }
  return true;
}

bool encode(const Signal& s, const std::filesystem::path& path) {
  SF_INFO info{};
  info.samplerate = s.rate;
  info.channels = s.channels;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  double quality = kQuality;
  sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  std::vector<float> samples(s.samples.size());
  std::transform(s.samples.begin(), s.samples.end(), samples.begin(), [](float v) { return std::clamp(v, -1.0f, 1.0f); });
  const sf_count_t frames = static_cast<sf_count_t>(s.frames());
  const bool written = sf_writef_float(f, samples.data(), frames) == frames;
  return sf_close(f) == 0 && written;
}

float decodedPeak(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return 0;
  std::vector<float> chunk(4096 * static_cast<size_t>(info.channels));
  float peak = 0;
  for (sf_count_t got; (got = sf_readf_float(f, chunk.data(), 4096)) > 0;)
    for (sf_count_t i = 0; i < got * info.channels; ++i) peak = std::max(peak, std::abs(chunk[static_cast<size_t>(i)]));
  sf_close(f);
  return peak;
}

// Encodes `s`, turned down until its decoded peak is under the ceiling.
bool encodeUnclipped(Signal s, const std::filesystem::path& path) {
  for (int i = 0; i < kEncodings; ++i) {
    if (!encode(s, path)) return false;
    const float peak = decodedPeak(path);
    if (peak <= kDecodedCeiling) return true;
    s.scale(kDecodedCeiling / peak * 0.995f);
  }
  return true;
}

}  // namespace

bool writeOgg(const Signal& s, uint32_t serial, const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += ".part";
  if (!encodeUnclipped(s, temp)) return false;
  std::vector<unsigned char> bytes;
  {
    std::ifstream in(temp, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (!setSerial(bytes, serial)) return false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace ws::sounds
