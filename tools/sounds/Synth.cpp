/*
 * Renders the basic voices sample by sample into mono buffers: filtered noise, gliding tones,
 * struck modes, grains, plucks and bells, with a few effects that work in place. Larger voices are
 * built from smaller ones, as struck and grains both mix in noiseBurst. Oscillators add up phase
 * in cycles rather than computing it from time, so pitch can change without a jump, and wrapping
 * it below 1 keeps float precision over long notes.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "PinkNoise.h"
#include "SineTable.h"
#include "Svf.h"

namespace ws::sounds {

// A straight rise to 1, then an exponential fall to 37% every `tau` seconds. With an attack of
// 0.002, t = 0.001 gives 0.5. A zero attack skips the division and starts at full level.
float attackDecay(float t, float attack, float tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

Signal noiseBurst(const NoiseBurst& b, Rng& rng, int rate) {
  Signal s = Signal::mono(b.length, rate);
  PinkNoise pink(rng);
  Svf f;
  for (size_t i = 0; i < s.frames(); ++i) {
    float t = static_cast<float>(i) / rate;
    // Runs at i = 0 too, so the filter has its cutoff before the first sample.
    if (i % 16 == 0) f.set(glide(t, b.cutStart, b.cutEnd, b.cutGlide), b.q, static_cast<float>(rate));
    float x = b.pink ? pink.next() * 3 : rng.noise();
    Svf::Out o = f.process(x);
    float y = b.mode == FilterMode::Low ? o.low : b.mode == FilterMode::Band ? o.band : o.high;
    s.samples[i] = y * attackDecay(t, b.attack, b.decay);
  }
  return s;
}

Signal thump(float startHz, float endHz, float glideTau, float decay, float length, int rate) {
  Signal s = Signal::mono(length, rate);
  float phase = 0;  // in cycles, kept below 1
  for (size_t i = 0; i < s.frames(); ++i) {
    float t = static_cast<float>(i) / rate;
    phase += glide(t, startHz, endHz, glideTau) / rate;
    phase -= std::floor(phase);
    s.samples[i] = SineTable::at(phase) * attackDecay(t, 0.002f, decay);
  }
  return s;
}

Signal struck(const std::vector<Mode>& modes, float length, float strikeNoise, Rng& rng, int rate) {
  Signal s = Signal::mono(length, rate);
  for (const Mode& m : modes) {
    // A random starting phase for each mode keeps the partials from lining up the same way at
    // every strike.
    float phase = rng.unit();  // in cycles, kept below 1
    for (size_t i = 0; i < s.frames(); ++i) {
      float t = static_cast<float>(i) / rate;
      s.samples[i] += m.gain * SineTable::at(phase) * attackDecay(t, 0.0005f, m.decay);
      phase += m.hz / rate;
      phase -= std::floor(phase);
    }
  }
  // A 20 ms tick of high-passed noise gives the contact itself. With no strike noise, nothing is
  // drawn from `rng` here.
  if (strikeNoise > 0) {
    NoiseBurst click;
    click.length = 0.02f;
    click.decay = 0.002f;
    click.cutStart = click.cutEnd = 6000;
    click.mode = FilterMode::High;
    s.mix(noiseBurst(click, rng, rate), 0, strikeNoise);
  }
  return s;
}

Signal grains(const GrainCloud& c, Rng& rng, int rate) {
  Signal s = Signal::mono(c.length, rate);
  for (int g = 0; g < c.count; ++g) {
    float at = rng.range(c.from, c.to);
    NoiseBurst tick;
    // Six grain lengths leave even the slowest decay, 1.5 lengths, about four time constants to
    // die, down to roughly 2%.
    tick.length = c.grainLength * 6;
    tick.attack = 0.0003f;
    tick.decay = c.grainLength * rng.range(0.5f, 1.5f);
    tick.cutStart = tick.cutEnd = rng.range(c.minHz, c.maxHz);
    tick.q = 2.5f;
    tick.mode = FilterMode::Band;
    float gain = expDecay(at - c.from, c.fade) * rng.range(0.3f, 1.0f);
    s.mix(noiseBurst(tick, rng, rate), at, gain);
  }
  return s;
}

Signal glideTone(const Glide& g, int rate) {
  Signal s = Signal::mono(g.seconds + g.release * 4, rate);
  float phase = 0, fmPhase = 0;  // in cycles, kept below 1
  for (size_t i = 0; i < s.frames(); ++i) {
    float t = static_cast<float>(i) / rate;
    float u = std::clamp(t / g.seconds, 0.0f, 1.0f);
    // Moves by ratio, so the glide sounds even in pitch; both ends must be above zero. From 1000
    // to 2000 Hz, halfway is 1414 Hz with a curve of 1 and about 1580 Hz with 0.6, as a curve
    // below 1 moves early.
    float hz = g.startHz * std::pow(g.endHz / g.startHz, std::pow(u, g.curve));
    hz *= 1 + g.vibratoDepth * SineTable::at(g.vibratoHz * t);
    fmPhase += hz * g.fmRatio / rate;
    phase += hz / rate;
    fmPhase -= std::floor(fmPhase);
    phase -= std::floor(phase);
    float env = std::min(1.0f, t / g.attack);
    if (t > g.seconds) env *= std::exp(-(t - g.seconds) / g.release);
    // fmDepth is in radians and the table takes cycles, hence the division. The modulator follows
    // `hz`, so the timbre holds through the glide.
    s.samples[i] = SineTable::at(phase + g.fmDepth / kTwoPi * SineTable::at(fmPhase)) * env;
  }
  return s;
}

Signal pluck(float hz, float seconds, float brightness, Rng& rng, int rate) {
  Signal s = Signal::mono(seconds, rate);
  // The line length sets the pitch, in whole samples: 440 Hz at 32000 gives 72. At least 2 are
  // kept for very high notes.
  size_t period = std::max<size_t>(2, static_cast<size_t>(static_cast<float>(rate) / hz));
  std::vector<float> line(period);
  // The pluck: noise softened by `brightness` (0 dull .. 1 bright).
  float lp = 0;
  for (float& v : line) {
    lp += (rng.noise() - lp) * (0.2f + 0.8f * brightness);
    v = lp;
  }
  size_t at = 0;
  float prev = 0;
  for (size_t i = 0; i < s.frames(); ++i) {
    float cur = line[at];
    // Averaging neighbours on each trip wears away the highs first, as on a real string, and 0.996
    // makes the whole tone decay.
    float next = 0.996f * 0.5f * (cur + prev);
    prev = cur;
    line[at] = next;
    s.samples[i] = cur;
    if (++at == period) at = 0;
  }
  // The line starts on arbitrary noise and may still be ringing at the end, so both edges would
  // click without fades.
  s.fadeEdges(0.001f, 0.05f);
  return s;
}

Signal bell(float hz, float seconds, float ratio, float index, float decay, int rate) {
  Signal s = Signal::mono(seconds, rate);
  float carrier = 0, modulator = 0;  // in cycles, kept below 1
  for (size_t i = 0; i < s.frames(); ++i) {
    float t = static_cast<float>(i) / rate;
    // The modulation dies 2.5 times as fast as the loudness, so the bell strikes bright and rings
    // on purer.
    float mod = index * std::exp(-t / (decay * 0.4f)) * SineTable::at(modulator);
    s.samples[i] = SineTable::at(carrier + mod / kTwoPi) * attackDecay(t, 0.002f, decay);
    carrier += hz / rate;
    modulator += hz * ratio / rate;
    carrier -= std::floor(carrier);
    modulator -= std::floor(modulator);
  }
  s.fadeEdges(0, 0.02f);
  return s;
}

void saturate(Signal& s, float drive) {
  // Dividing by this maps full scale to full scale while lifting what lies between: with a drive
  // of 2, 0.5 becomes about 0.79. `drive` must not be zero.
  float norm = std::tanh(drive);
  for (float& v : s.samples) v = std::tanh(v * drive) / norm;
}

void lowpass(Signal& s, float hz, float q) {
  for (int c = 0; c < s.channels; ++c) {
    // A filter for each channel, since its memory must not mix left with right.
    Svf f;
    f.set(hz, q, static_cast<float>(s.rate));
    for (size_t i = 0; i < s.frames(); ++i) s.samples[i * s.channels + c] = f.low(s.samples[i * s.channels + c]);
  }
}

void highpass(Signal& s, float hz, float q) {
  for (int c = 0; c < s.channels; ++c) {
    Svf f;
    f.set(hz, q, static_cast<float>(s.rate));
    for (size_t i = 0; i < s.frames(); ++i) s.samples[i * s.channels + c] = f.high(s.samples[i * s.channels + c]);
  }
}

void echoes(Signal& s, const std::vector<std::pair<float, float>>& delayAndGain, float dullHz) {
  // Copied before any echo is added, so echoes do not echo one another. `s` must be mono for mix,
  // and it keeps its length, so late echoes are cut at the end.
  Signal dry = s;
  lowpass(dry, dullHz);  // twice: an echo comes back with its edge worn off
  lowpass(dry, dullHz);
  for (auto [delay, gain] : delayAndGain) s.mix(dry, delay, gain);
}

}  // namespace ws::sounds
