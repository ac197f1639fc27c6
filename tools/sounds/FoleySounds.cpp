// Handling the gun and walking: magazine and shell reloads, raising the scope, footsteps.
#include "Mechanics.h"
#include "PinkNoise.h"
#include "Reverb.h"
#include "SoundCatalog.h"
#include "Svf.h"
#include "Synth.h"

namespace ws::sounds {

namespace {

Signal finish(Signal s, float peak = 0.85f) {
  Reverb::apply(s, 0.08f, 0.3f, 0.7f);
  highpass(s, 60);
  s.trimTail(0.001f, 0.04f);
  s.fadeEdges(0.001f, 0.03f);
  s.normalise(peak);
  return s;
}

Signal magazineReload(Rng& rng) {
  Signal s = Signal::mono(1.6f);
  s.mix(metalClick(2600, 0.1f, rng), 0.04f, 0.5f);     // release catch
  s.mix(metalSlide(1800, 0.16f, rng), 0.1f, 0.35f);    // magazine out
  s.mix(metalSlide(1600, 0.12f, rng), 0.55f, 0.35f);   // magazine in
  s.mix(metalClick(1400, 0.8f, rng), 0.68f, 0.9f);     // seated
  s.mix(metalSlide(1300, 0.13f, rng), 0.98f, 0.4f);    // charging handle back
  s.mix(metalClick(2100, 0.3f, rng), 1.11f, 0.5f);
  s.mix(metalClick(1200, 1.0f, rng), 1.22f, 1.0f);     // bolt slams home
  return finish(s);
}

Signal shellReload(Rng& rng) {
  Signal s = Signal::mono(0.6f);
  // A brass shell pushed into the tube: a tick of brass on steel, a short push, the spring catch.
  s.mix(struck({{3400, 0.03f, 1.0f}, {5200, 0.02f, 0.5f}, {7900, 0.012f, 0.3f}}, 0.12f, 0.8f, rng), 0.02f, 0.5f);
  s.mix(metalSlide(2000, 0.07f, rng), 0.05f, 0.3f);
  s.mix(metalClick(1700, 0.4f, rng), 0.15f, 0.8f);
  return finish(s);
}

Signal aim(Rng& rng) {
  Signal s = Signal::mono(0.6f);
  // Cloth and a shoulder moving: a soft swell of rustle, then the scope's ring clicking.
  Signal rustle = Signal::mono(0.4f);
  PinkNoise pink(rng);
  Svf band;
  band.set(2200, 0.8f, kEffectRate);
  for (size_t i = 0; i < rustle.frames(); ++i) {
    float u = static_cast<float>(i) / rustle.frames();
    rustle.samples[i] = band.band(pink.next()) * std::sin(3.14159265f * u) * (0.6f + 0.4f * rng.unit());
  }
  s.mix(rustle, 0, 1.0f);
  s.mix(metalClick(3000, 0.0f, rng), 0.27f, 0.25f);
  s.mix(metalClick(2400, 0.2f, rng), 0.33f, 0.35f);
  return finish(s, 0.7f);
}

// A boot on the forest floor: the heel's thud, then litter and twigs crunching under the sole.
Signal footstep(Rng& rng, float heelHz, float crunch) {
  Signal s = Signal::mono(0.4f);
  s.mix(thump(heelHz * 1.6f, heelHz, 0.01f, 0.03f, 0.15f), 0, 0.8f);
  NoiseBurst heel;
  heel.length = 0.12f;
  heel.attack = 0.003f;
  heel.decay = 0.025f;
  heel.cutStart = 900;
  heel.cutEnd = 350;
  s.mix(noiseBurst(heel, rng), 0, 0.9f);
  GrainCloud litter;
  litter.count = static_cast<int>(40 * crunch);
  litter.from = 0.01f;
  litter.to = 0.16f;
  litter.minHz = 1500;
  litter.maxHz = 5500;
  litter.grainLength = 0.003f;
  litter.fade = 0.07f;
  litter.length = 0.3f;
  s.mix(grains(litter, rng), 0.02f, 0.6f);
  NoiseBurst leaves;
  leaves.length = 0.3f;
  leaves.attack = 0.03f;
  leaves.decay = 0.06f;
  leaves.cutStart = leaves.cutEnd = 3200;
  leaves.mode = FilterMode::Band;
  leaves.pink = true;
  s.mix(noiseBurst(leaves, rng), 0.03f, 0.25f);
  return finish(s, 0.75f);
}

}  // namespace

void addFoleySounds(SoundCatalog& c) {
  c.add("Reload", magazineReload);
  c.add("Reload_Shell", shellReload);
  c.add("Aim", aim);
  c.add("Step_1", [](Rng& r) { return footstep(r, 75, 1.0f); });
  c.add("Step_2", [](Rng& r) { return footstep(r, 85, 0.8f); });
  c.add("Step_3", [](Rng& r) { return footstep(r, 68, 1.2f); });
}

}  // namespace ws::sounds
