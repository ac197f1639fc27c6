#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {
constexpr double kLookaheadSeconds = 0.0015;
constexpr double kReleaseSeconds = 0.05;
constexpr double kSettled = 1.0 / 65536;
}  // namespace

PeakLimiter::PeakLimiter(int channels, int rate)
    : channels_(std::max(1, channels)),
      lookahead_(static_cast<size_t>(std::max(1L, std::lround(rate * kLookaheadSeconds)))),
      release_(1 - std::exp(-1.0 / (kReleaseSeconds * rate))),
      held_(lookahead_ * static_cast<size_t>(channels_), 0.0f),
      needed_(lookahead_, 1.0f),
      planned_(lookahead_, 1.0f),
      plannedSum_(static_cast<double>(lookahead_)) {
  // As if silence had come before the first frame, so the first frames are planned for in
  // full; nothing of it comes out.
  const std::vector<float> silence(static_cast<size_t>(channels_), 0.0f);
  std::vector<int16_t> none;
  for (size_t i = 1; i < lookahead_; ++i) push(silence.data(), none);
}

void PeakLimiter::process(std::span<const float> frames, std::vector<int16_t>& out) {
  const size_t n = frames.size() / static_cast<size_t>(channels_);
  out.reserve(out.size() + frames.size());
  for (size_t i = 0; i < n; ++i) push(frames.data() + i * static_cast<size_t>(channels_), out);
}

void PeakLimiter::finish(std::vector<int16_t>& out) {
  const std::vector<float> silence(static_cast<size_t>(channels_), 0.0f);
  for (size_t i = 1; i < lookahead_; ++i) push(silence.data(), out);
}

// Frame t goes in; frame t - (lookahead - 1) comes out. Its gain is the mean of the planned
// gains of the frames up to it, each planned as the least any frame within a lookahead after
// it needs: so at every peak the mean is at most what that peak needs.
void PeakLimiter::push(const float* frame, std::vector<int16_t>& out) {
  const size_t slot = next_;
  float peak = 0;
  for (int c = 0; c < channels_; ++c) {
    held_[slot * channels_ + c] = frame[c];
    peak = std::max(peak, std::fabs(frame[c]));
  }
  needed_[slot] = peak > kCeiling ? kCeiling / peak : 1.0f;
  next_ = (next_ + 1) % lookahead_;
  ++count_;

  const double least = *std::min_element(needed_.begin(), needed_.end());
  // Back at 1 once the rest is below half a step of the file, so quiet passages pass untouched.
  const double rising = 1 - recovering_ < kSettled ? 1.0 : recovering_ + (1 - recovering_) * release_;
  recovering_ = std::min(least, rising);
  const size_t outSlot = next_;  // the oldest frame held
  turnedDown_ += (recovering_ < 1 ? 1 : 0) - (planned_[outSlot] < 1 ? 1 : 0);
  plannedSum_ += recovering_ - planned_[outSlot];
  planned_[outSlot] = recovering_;
  // A sum kept by adding and taking away drifts: when nothing is turned down it is exact again.
  if (turnedDown_ == 0) plannedSum_ = static_cast<double>(lookahead_);
  // The silence put in first comes out first, and is dropped.
  if (count_ >= 2 * lookahead_ - 1)
    emit(outSlot, turnedDown_ == 0 ? 1.0f : static_cast<float>(plannedSum_ / static_cast<double>(lookahead_)), out);
}

void PeakLimiter::emit(size_t slot, float gain, std::vector<int16_t>& out) const {
  for (int c = 0; c < channels_; ++c) {
    const float v = std::clamp(held_[slot * channels_ + c] * gain, -1.0f, 1.0f);
    out.push_back(static_cast<int16_t>(std::lround(std::min(v * 32768.0f, 32767.0f))));
  }
}

}  // namespace ws
