#pragma once
// Animal calls by source and filter, as a throat makes them: a buzzing source at the call's
// pitch (with breath, vibrato and the rasp of a rough throat) shaped by the resonances of the
// mouth and nose (formants). Bleats, squeals, yelps, howls, grunts and roars differ in pitch
// contour, roughness, breath and the size of the animal.
#include <utility>
#include <vector>

#include "Rng.h"
#include "Signal.h"

namespace ws::sounds {

struct Vowel {
  float f1, f2, f3;
};
// Rough vowel resonances of a human-sized throat; scaled by the animal's size.
constexpr Vowel kAa{730, 1090, 2440};
constexpr Vowel kEh{530, 1840, 2480};
constexpr Vowel kEe{300, 2300, 3000};
constexpr Vowel kOo{320, 800, 2240};
constexpr Vowel kUh{640, 1190, 2390};

struct Call {
  float seconds = 0.5f;
  // Pitch in Hz at points along the call (0 = start, 1 = end).
  std::vector<std::pair<float, float>> pitch{{0, 300}, {1, 300}};
  // Loudness at points along the call.
  std::vector<std::pair<float, float>> loudness{{0, 0}, {0.08f, 1}, {0.7f, 0.8f}, {1, 0}};
  Vowel from = kAa, to = kAa;  // the mouth opens from one vowel to the other
  float size = 1;              // formant scale: < 1 larger animal, > 1 smaller
  float breath = 0.1f;         // noise in the source, 0..1
  float roughness = 0;         // rasp: subharmonics and jitter, 0..1
  float vibratoHz = 0, vibrato = 0;  // depth as a fraction of the pitch
  float brightness = 1;        // source tilt: < 1 darker
};

Signal renderCall(const Call& call, Rng& rng, int rate = kEffectRate);
// Reads a breakpoint curve at u in 0..1.
float curveAt(const std::vector<std::pair<float, float>>& points, float u);

}  // namespace ws::sounds
