/*
 * Allocates silent sample buffers, then adds sounds into them and shapes the result in place.
 * Times in seconds become frame indices through frameAt, and a frame holds one sample per channel,
 * so sample offsets are frame times channels. Both mixing methods add to what is there without
 * limiting the sum, so levels can pass 1 until normalise or scale brings them down.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace ws::sounds {

Signal Signal::mono(float seconds, int rate) {
  Signal s;
  s.rate = rate;
  s.channels = 1;
  s.samples.assign(static_cast<size_t>(std::lround(seconds * rate)), 0.0f);
  return s;
}

Signal Signal::stereo(float seconds, int rate) {
  Signal s;
  s.rate = rate;
  s.channels = 2;
  // Doubled after rounding, so the buffer always holds whole left/right pairs.
  s.samples.assign(static_cast<size_t>(std::lround(seconds * rate)) * 2, 0.0f);
  return s;
}

size_t Signal::frameAt(float seconds) const {
  // Negative times land on frame 0.
  return static_cast<size_t>(std::max(0L, std::lround(seconds * rate)));
}

void Signal::mix(const Signal& other, float at, float gain) {
  size_t start = frameAt(at);
  size_t n = other.frames();
  for (size_t i = 0; i < n && start + i < frames(); ++i)
    for (int c = 0; c < channels; ++c) samples[(start + i) * channels + c] += other.samples[i] * gain;
}

void Signal::mixWrapped(const Signal& other, float at, float gain, float pan) {
  size_t total = frames();
  if (total == 0) return;
  size_t start = frameAt(at) % total;
  // Equal-power pan.
  float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
  // The factor √2 keeps the centre at plain gain: pan 0 gives π/4, and 0.7071 · 1.4142 = 1 on both
  // sides; pan -1 gives 1.414 left, 0 right.
  float left = std::cos(angle) * 1.41421356f * gain, right = std::sin(angle) * 1.41421356f * gain;
  for (size_t i = 0; i < other.frames(); ++i) {
    size_t f = (start + i) % total;
    float v = other.samples[i];
    if (channels == 1) {
      samples[f] += v * gain;
    } else {
      samples[f * 2] += v * left;
      samples[f * 2 + 1] += v * right;
    }
  }
}

float Signal::peak() const {
  float p = 0;
  for (float s : samples) p = std::max(p, std::fabs(s));
  return p;
}

void Signal::scale(float gain) {
  for (float& s : samples) s *= gain;
}

void Signal::leadIn(size_t frames) {
  samples.insert(samples.begin(), frames * static_cast<size_t>(channels), 0.0f);
}

void Signal::normalise(float peakLevel) {
  float p = peak();
  // Silence is left as it is, which avoids dividing by zero.
  if (p > 0) scale(peakLevel / p);
}

void Signal::fadeEdges(float inSeconds, float outSeconds) {
  size_t n = frames();
  size_t in = std::min(n, frameAt(inSeconds)), out = std::min(n, frameAt(outSeconds));
  for (size_t i = 0; i < in; ++i)
    for (int c = 0; c < channels; ++c) samples[i * channels + c] *= static_cast<float>(i) / in;
  // Counts back from the last frame, which becomes zero; where the fades overlap, both gains
  // apply.
  for (size_t i = 0; i < out; ++i)
    for (int c = 0; c < channels; ++c) samples[(n - 1 - i) * channels + c] *= static_cast<float>(i) / out;
}

void Signal::trimTail(float threshold, float keepSeconds) {
  size_t last = 0;
  for (size_t i = 0; i < frames(); ++i)
    for (int c = 0; c < channels; ++c)
      if (std::fabs(samples[i * channels + c]) > threshold) last = i;
  size_t keep = std::min(frames(), last + frameAt(keepSeconds));
  samples.resize(keep * channels);
}

}  // namespace ws::sounds
