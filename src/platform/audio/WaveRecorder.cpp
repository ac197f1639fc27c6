/*
 * Streams samples to disk behind a header that is written twice: open() writes it with a data size
 * of zero to reserve its 44 bytes, write() appends samples and counts frames, and finish() rewinds
 * and writes it again with the real sizes before the rename. A failed sample write is remembered
 * and reported by finish().
 */
#include "platform/audio/WaveRecorder.h"

#include <cerrno>
#include <cstring>

namespace ws {

namespace {
void put32(std::FILE* f, uint32_t v) {
  // Low byte first whatever the machine's order, as WAV requires: 44100 becomes 44 AC 00 00 in
  // hex.
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void put16(std::FILE* f, uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
}  // namespace

WaveRecorder::~WaveRecorder() {
  // A file still open here was never finished, so the partial one is discarded.
  if (!file_) return;
  std::fclose(file_);
  std::error_code ignored;
  std::filesystem::remove(partial_, ignored);
}

bool WaveRecorder::open(const std::filesystem::path& target, int channels, int rate, std::string& why) {
  target_ = target;
  partial_ = target;
  partial_ += ".part";
  channels_ = channels;
  rate_ = rate;
  frames_ = 0;
  failed_ = false;
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  file_ = std::fopen(partial_.c_str(), "wb");
  if (!file_) {
    why = "cannot write " + partial_.string() + ": " + std::strerror(errno);
    return false;
  }
  writeHeader();
  return true;
}

// RIFF header of a PCM file; the sizes are right once the last frame is in.
void WaveRecorder::writeHeader() {
  const uint32_t dataBytes = static_cast<uint32_t>(frames_ * channels_ * 2);
  std::fwrite("RIFF", 1, 4, file_);
  // The RIFF size leaves out the first 8 bytes: 100 stereo frames are 400 data bytes, which gives
  // 436.
  put32(file_, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, file_);
  put32(file_, 16);
  put16(file_, 1);
  put16(file_, static_cast<uint16_t>(channels_));
  put32(file_, static_cast<uint32_t>(rate_));
  put32(file_, static_cast<uint32_t>(rate_ * channels_ * 2));
  put16(file_, static_cast<uint16_t>(channels_ * 2));
  put16(file_, 16);
  std::fwrite("data", 1, 4, file_);
  put32(file_, dataBytes);
}

void WaveRecorder::write(std::span<const int16_t> samples) {
  if (!file_ || samples.empty()) return;
  // The format is little-endian, as is every machine the game runs on.
  if (std::fwrite(samples.data(), sizeof(int16_t), samples.size(), file_) != samples.size()) failed_ = true;
  frames_ += static_cast<int64_t>(samples.size()) / channels_;
}

bool WaveRecorder::finish(std::string& why) {
  if (!file_) return false;
  std::rewind(file_);
  writeHeader();
  // fclose flushes what is still buffered, so a full disk may show up only here.
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  std::error_code ec;
  if (failed_ || !closed) {
    why = "writing " + partial_.string() + " failed";
    std::filesystem::remove(partial_, ec);
    return false;
  }
  std::filesystem::rename(partial_, target_, ec);
  if (ec) {
    // The message is taken first, because the remove below reuses ec.
    why = ec.message();
    std::filesystem::remove(partial_, ec);
    return false;
  }
  return true;
}

}  // namespace ws
