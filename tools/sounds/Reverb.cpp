/*
 * Feeds a mono sum of the input through parallel combs, then through all-passes in series,
 * separately for each side. The combs make the decaying tail and the all-passes thicken it. All
 * memory lives in the delay lines, so each static call builds a fresh Reverb and starts from
 * silence.
 */
#include "Reverb.h"

#include <cmath>

namespace ws::sounds {

namespace {
constexpr int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassTuning[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
}  // namespace

// Feedback runs from 0.7 to 0.98 for `room` 0..1, staying below 1 so that the tail dies away.
Reverb::Reverb(int rate, float room, float damping) : feedback_(0.7f + 0.28f * room), damp_(0.4f * damping) {
  float scale = static_cast<float>(rate) / 44100.0f;
  for (int side = 0; side < 2; ++side) {
    for (int t : kCombTuning) {
      Comb c;
      // Tunings are sample counts at 44100 Hz, scaled to keep the same delay in time: 1116 becomes
      // 809 at 32000 Hz. The right side's lines are a little longer, so the two tails differ and
      // sound wide.
      c.line.assign(static_cast<size_t>((t + side * kStereoSpread) * scale), 0.0f);
      combs_[side].push_back(c);
    }
    for (int t : kAllPassTuning) {
      AllPass a;
      a.line.assign(static_cast<size_t>((t + side * kStereoSpread) * scale), 0.0f);
      allPasses_[side].push_back(a);
    }
  }
}

float Reverb::Comb::run(float x, float feedback, float damp) {
  float y = line[at];
  // A one-pole low-pass inside the loop: each trip round dulls the echo further, so highs fade
  // before lows.
  store = y * (1 - damp) + store * damp;
  line[at] = x + store * feedback;
  if (++at == line.size()) at = 0;
  return y;
}

float Reverb::AllPass::run(float x) {
  float b = line[at];
  line[at] = x + b * 0.5f;
  if (++at == line.size()) at = 0;
  return b - x;
}

void Reverb::process(float inLeft, float inRight, float& outLeft, float& outRight) {
  float in = (inLeft + inRight) * 0.015f;
  float out[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    for (Comb& c : combs_[side]) out[side] += c.run(in, feedback_, damp_);
    for (AllPass& a : allPasses_[side]) out[side] = a.run(out[side]);
  }
  outLeft = out[0];
  outRight = out[1];
}

// The signal is not lengthened, so a tail rings only as far as the silence already left at its
// end.
void Reverb::apply(Signal& s, float wet, float room, float damping) {
  Reverb r(s.rate, room, damping);
  for (size_t i = 0; i < s.frames(); ++i) {
    float l = s.samples[i * s.channels], rr = s.channels == 2 ? s.samples[i * 2 + 1] : l;
    float ol, orr;
    r.process(l, rr, ol, orr);
    if (s.channels == 1) {
      s.samples[i] += wet * 0.5f * (ol + orr);
    } else {
      s.samples[i * 2] += wet * ol;
      s.samples[i * 2 + 1] += wet * orr;
    }
  }
}

void Reverb::applyLooped(Signal& s, float wet, float room, float damping) {
  Reverb r(s.rate, room, damping);
  const size_t n = s.frames();
  std::vector<float> tail(s.samples.size());
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < n; ++i) {
      float l = s.samples[i * s.channels], rr = s.channels == 2 ? s.samples[i * 2 + 1] : l;
      float ol, orr;
      r.process(l, rr, ol, orr);
      // The first pass only charges the delay lines; when the second begins at frame 0 they still
      // hold the end of the loop.
      if (pass == 0) continue;
      if (s.channels == 1) {
        tail[i] = 0.5f * (ol + orr);
      } else {
        tail[i * 2] = ol;
        tail[i * 2 + 1] = orr;
      }
    }
  for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] += wet * tail[i];
}

}  // namespace ws::sounds
