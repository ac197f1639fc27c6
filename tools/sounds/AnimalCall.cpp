/*
 * Renders one animal call sample by sample. A phase accumulator driven by the pitch curve makes a
 * corrected sawtooth, which is dulled by a tilt filter, blended with filtered noise as breath, and
 * passed through three parallel band filters for the formants. The breakpoint reader serves both
 * pitch and loudness, each read at the same fraction of the call. Finally the whole signal loses
 * its rumble and has its edges faded.
 */
#include "AnimalCall.h"

#include <algorithm>
#include <cmath>

#include "Svf.h"
#include "Synth.h"

namespace ws::sounds {

float curveAt(const std::vector<std::pair<float, float>>& points, float u) {
  // Points must be sorted by position. Outside their range the end values hold, and an empty curve
  // reads as 0. With the default loudness, u = 0.02 gives k = 0.25 and s = 0.156, so the value is
  // 0.156.
  if (points.empty()) return 0;
  if (u <= points.front().first) return points.front().second;
  for (size_t i = 1; i < points.size(); ++i)
    if (u <= points[i].first) {
      auto [u0, v0] = points[i - 1];
      auto [u1, v1] = points[i];
      float k = u1 > u0 ? (u - u0) / (u1 - u0) : 1;
      float s = k * k * (3 - 2 * k);  // smooth between points
      return v0 + (v1 - v0) * s;
    }
  return points.back().second;
}

namespace {

// A band-limited sawtooth step correction (polyBLEP), so high calls do not alias.
float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

Signal renderCall(const Call& call, Rng& rng, int rate) {
  Signal s = Signal::mono(call.seconds + 0.05f, rate);
  Svf formant[3], tilt, breathBand;
  float phase = 0, subPhase = 0, jitter = 0;
  const float fs = static_cast<float>(rate);
  for (size_t i = 0; i < s.frames(); ++i) {
    float t = static_cast<float>(i) / fs;
    float u = std::clamp(t / call.seconds, 0.0f, 1.0f);
    float hz = curveAt(call.pitch, u) * (1 + call.vibrato * std::sin(kTwoPi * call.vibratoHz * t)) * (1 + jitter);
    float dt = hz / fs;
    phase += dt;
    if (phase >= 1) {
      // Subtracting 1 instead of resetting to 0 keeps the remainder, so the pitch does not drift.
      phase -= 1;
      // A rough throat wavers from one period to the next.
      jitter = call.roughness * 0.04f * rng.noise();
    }
    subPhase += dt * 0.5f;
    if (subPhase >= 1) subPhase -= 1;
    float saw = 2 * phase - 1 - polyBlep(phase, dt);
    // Rasp: every other period weaker, which puts in the growl an octave down.
    float sub = 1 - call.roughness * 0.6f * (0.5f + 0.5f * std::sin(kTwoPi * subPhase));
    // Filters are retuned every 32 samples to save work; i = 0 qualifies, so they are set before
    // first use.
    if (i % 32 == 0) {
      tilt.set(hz * (3 + 9 * call.brightness), 0.5f, fs);
      Vowel v{call.from.f1 + (call.to.f1 - call.from.f1) * u, call.from.f2 + (call.to.f2 - call.from.f2) * u,
              call.from.f3 + (call.to.f3 - call.from.f3) * u};
      formant[0].set(v.f1 * call.size, 5, fs);
      formant[1].set(v.f2 * call.size, 8, fs);
      formant[2].set(v.f3 * call.size, 10, fs);
      breathBand.set(2500 * call.size, 0.6f, fs);
    }
    float voiced = tilt.low(saw * sub);
    float breath = breathBand.band(rng.noise()) * 2.5f;
    float src = voiced * (1 - call.breath) + breath * call.breath;
    float out = formant[0].band(src) * 1.0f + formant[1].band(src) * 0.7f + formant[2].band(src) * 0.35f;
    s.samples[i] = out * curveAt(call.loudness, u) * (t <= call.seconds ? 1.0f : 0.0f);
  }
  highpass(s, 50);
  s.fadeEdges(0.003f, 0.02f);
  return s;
}

}  // namespace ws::sounds
