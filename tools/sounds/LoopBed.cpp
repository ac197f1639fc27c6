/*
 * Builds an ambient loop by adding layers into one stereo buffer that is treated as a circle.
 * Tonal and struck layers render a short mono signal and pass it to writeNote, which wraps
 * whatever runs past the end; wind writes into the buffer directly. Layers only add, so they can
 * be stacked, but they draw from one shared generator, so a change in their order or in the number
 * of draws alters the random choices that follow. finish comes last: it puts the whole mix through
 * the room and sets the peak.
 */
#include "LoopBed.h"

#include <cmath>

#include "AnimalCall.h"
#include "PinkNoise.h"
#include "Reverb.h"
#include "SineTable.h"
#include "Svf.h"
#include "Synth.h"

namespace ws::sounds {

// Twelve steps double the pitch: note 69 gives 440 Hz, 81 gives 880 and 57 gives 220.
float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

namespace {

// `phase` runs 0..1 in cycles and `dt` is its step per sample. The plain ramp jumps from 1 to -1
// at the wrap, which would alias, so a parabola over one sample on either side bends both ends to
// meet at 0. At phase 0, t is 0 and v is -1 + 1 = 0.
float blepSaw(float phase, float dt) {
  float v = 2 * phase - 1;
  if (phase < dt) {
    float t = phase / dt;
    v -= t + t - t * t - 1;
  } else if (phase > 1 - dt) {
    float t = (phase - 1) / dt;
    v -= t * t + t + t + 1;
  }
  return v;
}

// The note outlasts `hold` by 1.5 releases. The fall has a time constant of 0.4 releases, so by
// the last sample it is down to exp(-3.75), about 2%, and the cut is hardly heard.
Signal padNote(float hz, float hold, const PadStyle& p, Rng& rng) {
  const int rate = kMusicRate;
  Signal s = Signal::mono(hold + p.release * 1.5f, rate);
  float ph[3] = {rng.unit(), rng.unit(), rng.unit()};
  float rates[3] = {hz * (1 - p.detune), hz * (1 + p.detune), hz * 0.5f};
  Svf filter;
  filter.set(p.cutoff, 0.7f, rate);
  float lfoHz = rng.range(0.05f, 0.12f), lfoPhase = rng.range(0, kTwoPi);
  float fall = 1;  // the release, one step a sample
  const float fallStep = std::exp(-1.0f / (p.release * 0.4f * static_cast<float>(rate)));
  for (size_t i = 0; i < s.frames(); ++i) {
    float t = static_cast<float>(i) / rate;
    float v = 0;
    for (int k = 0; k < 2; ++k) {
      float dt = rates[k] / rate;
      ph[k] += dt;
      if (ph[k] >= 1) ph[k] -= 1;
      v += p.saw * blepSaw(ph[k], dt) + (1 - p.saw) * SineTable::at(ph[k]);
    }
    ph[2] += rates[2] / rate;
    if (ph[2] >= 1) ph[2] -= 1;
    v += 0.5f * SineTable::at(ph[2]);
    // The cutoff drifts slowly, so new coefficients every 32 samples, one millisecond at this
    // rate, are enough. set leaves the filter's memory alone, so the tone carries on unbroken.
    if (i % 32 == 0)
      filter.set(p.cutoff * (1 + 0.25f * std::sin(kTwoPi * lfoHz * t + lfoPhase)), 0.7f, rate);
    if (t > hold) fall *= fallStep;
    s.samples[i] = filter.low(v) * std::min(1.0f, t / p.attack) * fall;
  }
  return s;
}

}  // namespace

LoopBed::LoopBed(float seconds, Rng& rng) : seconds_(seconds), rng_(rng), loop_(Signal::stereo(seconds)) {}

void LoopBed::writeNote(const Signal& note, float at, float gain, float pan) { loop_.mixWrapped(note, at, gain, pan); }

void LoopBed::call(const Signal& mono, float at, float level, float pan) { writeNote(mono, at, level, pan); }

void LoopBed::pad(const std::vector<std::vector<int>>& chords, const PadStyle& style) {
  float each = seconds_ / static_cast<float>(chords.size());
  for (size_t c = 0; c < chords.size(); ++c)
    for (size_t n = 0; n < chords[c].size(); ++n) {
      float pan = chords[c].size() > 1 ? -0.6f + 1.2f * static_cast<float>(n) / (chords[c].size() - 1) : 0;
      // Each chord comes in a little before its turn, so the changes overlap and breathe.
      float at = each * static_cast<float>(c) - style.attack * 0.5f;
      // The first chord's start is negative, -1.25 s with the default attack, so it is moved to
      // the end of the loop. frameAt would otherwise clamp it to 0 and lose the overlap at the
      // seam.
      writeNote(padNote(midiHz(static_cast<float>(chords[c][n])), each, style, rng_), at < 0 ? at + seconds_ : at,
                style.level, pan);
    }
}

void LoopBed::wind(const WindStyle& w) {
  const size_t n = loop_.frames();
  const float fs = static_cast<float>(loop_.rate);
  // Gust shapes: a few slow sines, each turning a whole number of times per loop.
  float cycles[3] = {static_cast<float>(w.gustsPerLoop), static_cast<float>(w.gustsPerLoop * 2 + 1),
                     static_cast<float>(w.gustsPerLoop * 3 + 2)};
  float phases[3] = {rng_.range(0, kTwoPi), rng_.range(0, kTwoPi), rng_.range(0, kTwoPi)};
  // The three sines have heights 1, 1/2 and 1/3, about 1.83 in all, so the result stays within
  // roughly 0 to 1. Whole cycle counts, 5, 11 and 17 by default, bring each sine back to its
  // starting value at the seam.
  auto gust = [&](size_t i, float offset) {
    float u = static_cast<float>(i) / static_cast<float>(n);
    float g = 0;
    for (int k = 0; k < 3; ++k) g += SineTable::at(cycles[k] * u + (phases[k] + offset) / kTwoPi) / (k + 1);
    return 0.5f + 0.5f * g / 1.83f;
  };
  for (int side = 0; side < 2; ++side) {
    std::vector<float> noise(n);
    PinkNoise pink(rng_);
    for (float& v : noise) v = pink.next() * 3;
    Svf band;
    size_t preroll = static_cast<size_t>(fs);  // the end of the loop, run in first
    for (size_t k = 0; k < preroll + n; ++k) {
      // With k at 0 this starts one second before the end, and k equal to preroll lands on frame
      // 0. The noise is stored beforehand so that the run-in filters the very samples that close
      // the loop.
      size_t i = (n - preroll + k) % n;
      float g = gust(i, side * 0.7f);
      if (k % 32 == 0) band.set(w.lowHz + (w.highHz - w.lowHz) * g, w.q, fs);
      float y = band.band(noise[i]) * (0.25f + 0.75f * g * g);
      if (k >= preroll) loop_.samples[i * 2 + side] += y * w.level;
    }
  }
}

void LoopBed::birds(int phrases, float level, float pitchScale) {
  for (int p = 0; p < phrases; ++p) {
    float at = rng_.range(0, seconds_);
    float pan = rng_.range(-0.9f, 0.9f);
    float gain = level * rng_.range(0.35f, 1.0f);
    int kind = rng_.below(3);
    Signal phrase = Signal::mono(2.0f, kMusicRate);
    if (kind == 0) {  // a whistled phrase of a few notes
      int notes = 2 + rng_.below(4);
      float t = 0, hz = rng_.range(2200, 3800) * pitchScale;
      for (int k = 0; k < notes; ++k) {
        Glide g;
        g.startHz = hz;
        g.endHz = hz * rng_.range(0.75f, 1.35f);
        g.seconds = rng_.range(0.08f, 0.22f);
        g.attack = g.seconds * 0.3f;  // a whistle swells and fades, it does not switch on
        g.release = g.seconds * 0.15f;
        phrase.mix(glideTone(g, kMusicRate), t, 1.0f);
        t += g.seconds + rng_.range(0.04f, 0.12f);
        hz = g.endHz * rng_.range(0.9f, 1.15f);
      }
    } else if (kind == 1) {  // a trill: quick chirps on a slowly falling pitch
      int chirps = 8 + rng_.below(14);
      float hz = rng_.range(3500, 5500) * pitchScale, rate = rng_.range(14, 24);
      for (int k = 0; k < chirps; ++k) {
        Glide g;
        g.startHz = hz * 1.15f;
        g.endHz = hz * 0.85f;
        g.seconds = 0.025f;
        g.attack = 0.004f;
        g.release = 0.008f;
        // At most 21 chirps at 14 or more a second all start within 1.43 s, so a trill fits the 2
        // s buffer; mix would clip a longer one.
        phrase.mix(glideTone(g, kMusicRate), k / rate, 1.0f - 0.4f * k / chirps);
        hz *= 0.985f;
      }
    } else {  // a warble
      Glide g;
      g.startHz = rng_.range(2500, 3500) * pitchScale;
      g.endHz = g.startHz * rng_.range(0.8f, 1.3f);
      g.seconds = rng_.range(0.4f, 0.9f);
      g.vibratoHz = rng_.range(18, 30);
      g.vibratoDepth = 0.08f;
      g.attack = g.seconds * 0.25f;
      g.release = g.seconds * 0.15f;
      phrase = glideTone(g, kMusicRate);
    }
    lowpass(phrase, 7000);  // a little distance
    writeNote(phrase, at, gain, pan);
  }
}

void LoopBed::crickets(int count, float level) {
  for (int c = 0; c < count; ++c) {
    float hz = rng_.range(4200, 5200), pan = rng_.range(-1, 1), gain = level * rng_.range(0.4f, 1.0f);
    float period = rng_.range(0.45f, 0.9f);
    int pulses = 3 + rng_.below(2);
    Signal chirp = Signal::mono(0.2f, kMusicRate);
    for (int k = 0; k < pulses; ++k) {
      Glide g;
      g.startHz = hz;
      g.endHz = hz * 0.98f;
      g.seconds = 0.012f;
      g.attack = 0.002f;
      g.release = 0.004f;
      chirp.mix(glideTone(g, kMusicRate), k * 0.03f, 1.0f);
    }
    // Each cricket chirps steadily, with gaps, all the way round.
    float start = rng_.range(0, period);
    for (float t = start; t < seconds_; t += period * rng_.range(0.95f, 1.05f))
      if (rng_.unit() < 0.8f) writeNote(chirp, t, gain, pan);
  }
}

void LoopBed::lapping(int waves, float level) {
  float spacing = seconds_ / static_cast<float>(waves);
  for (int w = 0; w < waves; ++w) {
    // The jitter stays under half the spacing, so waves keep their order: with 4 waves in 60 s,
    // the second begins between 15 and 22.5 s.
    float at = spacing * static_cast<float>(w) + rng_.range(0, spacing * 0.5f);
    NoiseBurst wave;
    wave.length = 2.2f;
    wave.attack = rng_.range(0.25f, 0.5f);
    wave.decay = rng_.range(0.4f, 0.7f);
    wave.cutStart = rng_.range(900, 1300);
    wave.cutEnd = 350;
    wave.cutGlide = 0.6f;
    wave.pink = true;
    Signal s = noiseBurst(wave, rng_, kMusicRate);
    for (int d = 0; d < 5; ++d) {  // the splash of the wave breaking on stones
      Glide drop;
      drop.startHz = rng_.range(500, 1300);
      drop.endHz = drop.startHz * 1.9f;
      drop.seconds = rng_.range(0.015f, 0.04f);
      drop.curve = 0.6f;
      drop.attack = 0.001f;
      drop.release = 0.01f;
      s.mix(glideTone(drop, kMusicRate), wave.attack + rng_.range(0, 0.4f), 0.12f);
    }
    writeNote(s, at, level * rng_.range(0.6f, 1.0f), rng_.range(-0.7f, 0.7f));
  }
}

void LoopBed::chimes(const std::vector<int>& scale, int count, float level, bool plucked) {
  for (int i = 0; i < count; ++i) {
    // `scale` needs at least one note when `count` is above zero, since below takes a remainder by
    // its size.
    float hz = midiHz(static_cast<float>(scale[static_cast<size_t>(rng_.below(static_cast<int>(scale.size())))]));
    Signal n = plucked ? pluck(hz, 3.0f, 0.5f, rng_, kMusicRate) : bell(hz, 4.0f, 3.5f, 1.4f, 1.3f, kMusicRate);
    writeNote(n, rng_.range(0, seconds_), level * rng_.range(0.5f, 1.0f), rng_.range(-0.7f, 0.7f));
  }
}

// The room changes the level, so the peak is set after it. loop_ itself is altered and a copy
// returned, so a second call would add the room again.
Signal LoopBed::finish(float reverb, float peak) {
  Reverb::applyLooped(loop_, reverb, 0.85f, 0.45f);
  loop_.normalise(peak);
  return loop_;
}

}  // namespace ws::sounds
