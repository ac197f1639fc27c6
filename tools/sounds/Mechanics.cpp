/*
 * Makes short steel sounds in two ways: a click is a set of struck partials with an optional low
 * knock, and a slide is band-passed noise under a smooth swell.
 */
#include "Mechanics.h"

#include <cmath>

#include "Svf.h"
#include "Synth.h"

namespace ws::sounds {

Signal metalClick(float hz, float weight, Rng& rng) {
  // Seconds of ring for the lowest partial: 12 ms at weight 0, 37 ms at weight 1. Higher partials
  // take a fraction of it, so the brightness dies first.
  float ring = 0.012f + 0.025f * weight;
  Signal s = struck({{hz, ring, 1.0f},
                     {hz * 1.53f, ring * 0.8f, 0.7f},
                     {hz * 2.41f, ring * 0.55f, 0.5f},
                     {hz * 3.67f, ring * 0.4f, 0.35f},
                     {hz * 5.12f, ring * 0.3f, 0.2f}},
                    0.15f + weight * 0.1f, 1.2f, rng);
  if (weight > 0) s.mix(thump(320, 140, 0.008f, 0.012f + 0.02f * weight, 0.12f), 0, 0.8f * weight);
  return s;
}

Signal metalSlide(float hz, float seconds, Rng& rng) {
  Signal s = Signal::mono(seconds + 0.02f);
  Svf band, rough;
  band.set(hz, 1.6f, kEffectRate);
  rough.set(60, 0.7f, kEffectRate);
  for (size_t i = 0; i < s.frames(); ++i) {
    float u = std::fmin(1.0f, static_cast<float>(i) / kEffectRate / seconds);
    // Half a sine: silent at both ends and loudest midway, so the scrape needs no separate fades.
    float window = std::sin(3.14159265f * u);
    // The scrape catches and frees as the parts rub: a slow random flutter of loudness.
    float flutter = 0.5f + 4.0f * std::fabs(rough.low(rng.noise()));
    s.samples[i] = band.band(rng.noise()) * window * flutter;
  }
  return s;
}

}  // namespace ws::sounds
