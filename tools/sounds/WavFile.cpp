/*
 * Builds the whole WAV image in one string, a 44-byte header and then the samples, before any disk
 * access. Numbers go through put16 and put32, which emit the low byte first by shifting, so the
 * bytes come out the same whatever the host's byte order.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace ws::sounds {

namespace {

void put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}

void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool writeWav(const Signal& s, const std::filesystem::path& path) {
  const uint32_t dataBytes = static_cast<uint32_t>(s.samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own first eight bytes, hence 36 rather than 44.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, static_cast<uint16_t>(s.channels));
  put32(out, static_cast<uint32_t>(s.rate));
  put32(out, static_cast<uint32_t>(s.rate * s.channels * 2));
  put16(out, static_cast<uint16_t>(s.channels * 2));
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (float v : s.samples) {
    // Clamping first keeps the result within int16_t: 1.0 and 2.0 both give 32767, -1.0 gives
    // -32767.
    long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace ws::sounds
