#pragma once
// Building blocks the sounds are made of: filtered noise bursts, pitched thumps, struck
// resonant bodies, swarms of tiny grains, gliding tones, plucked strings and bells.
#include <cmath>
#include <vector>

#include "Rng.h"
#include "Signal.h"

namespace ws::sounds {

constexpr float kTwoPi = 6.28318530718f;

inline float expDecay(float t, float tau) { return t < 0 ? 0 : std::exp(-t / tau); }
// Rises over `attack` seconds, then falls away with time constant `tau`.
float attackDecay(float t, float attack, float tau);
// A value gliding exponentially from `from` towards `to` with time constant `tau`.
inline float glide(float t, float from, float to, float tau) { return to + (from - to) * std::exp(-t / tau); }

enum class FilterMode { Low, Band, High };

struct NoiseBurst {
  float length = 0.3f;
  float attack = 0.001f;
  float decay = 0.05f;        // time constant of the fall
  float cutStart = 8000;      // filter cutoff at the start...
  float cutEnd = 1000;        // ...gliding to this
  float cutGlide = 0.03f;     // time constant of the glide
  float q = 0.7f;
  FilterMode mode = FilterMode::Low;
  bool pink = false;
};
Signal noiseBurst(const NoiseBurst& b, Rng& rng, int rate = kEffectRate);

// A sine falling from `startHz` to `endHz`: the low punch of shots, thuds and drums.
Signal thump(float startHz, float endHz, float glideTau, float decay, float length, int rate = kEffectRate);

struct Mode {
  float hz;
  float decay;  // time constant
  float gain;
};
// A struck body: decaying partials plus a little strike noise.
Signal struck(const std::vector<Mode>& modes, float length, float strikeNoise, Rng& rng, int rate = kEffectRate);

struct GrainCloud {
  int count = 20;
  float from = 0, to = 0.3f;     // seconds the grains fall in
  float minHz = 1500, maxHz = 5000;
  float grainLength = 0.004f;
  float fade = 0.15f;            // time constant of the cloud's loudness
  float length = 0.5f;
};
// Many tiny filtered noise ticks: crunch, debris, crackle, coins pouring.
Signal grains(const GrainCloud& c, Rng& rng, int rate = kEffectRate);

struct Glide {
  float startHz = 1000, endHz = 2000;
  float seconds = 0.1f;
  float curve = 1;         // >1 bends the glide late, <1 early
  float attack = 0.005f;
  float release = 0.02f;
  float fmRatio = 0;       // frequency modulation (rough, buzzy calls)
  float fmDepth = 0;
  float vibratoHz = 0, vibratoDepth = 0;
};
// A tone gliding in pitch: bird notes, bubbles, whizzes, loons.
Signal glideTone(const Glide& g, int rate = kEffectRate);

// A plucked string (Karplus–Strong).
Signal pluck(float hz, float seconds, float brightness, Rng& rng, int rate = kEffectRate);
// A bell or chime (two-operator FM with a decaying index).
Signal bell(float hz, float seconds, float ratio, float index, float decay, int rate = kEffectRate);

void saturate(Signal& s, float drive);
void lowpass(Signal& s, float hz, float q = 0.707f);
void highpass(Signal& s, float hz, float q = 0.707f);
// Slapback echoes: delayed, duller copies (shots and bangs outdoors).
void echoes(Signal& s, const std::vector<std::pair<float, float>>& delayAndGain, float dullHz);

}  // namespace ws::sounds
