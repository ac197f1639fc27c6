// A bullet striking the ground, steel, stone, wood or water, and striking an animal.
#include "Mechanics.h"
#include "Reverb.h"
#include "SoundCatalog.h"
#include "Synth.h"

namespace ws::sounds {

namespace {

// The fade-in is zero on purpose: a strike has its sharpest edge at the first sample, and even a
// short ramp would blunt it. Normalising last makes the mix gains relative within each sound.
Signal finish(Signal s, float room = 0.2f) {
  Reverb::apply(s, room, 0.4f, 0.6f);
  highpass(s, 40);
  s.trimTail(0.0015f, 0.05f);
  s.fadeEdges(0, 0.04f);
  s.normalise(0.9f);
  return s;
}

// Sets the fields that differ between strikes and leaves the rest at the defaults of NoiseBurst.
// Callers that need another q, attack or cutGlide change the returned copy before rendering it.
NoiseBurst burst(float length, float decay, float from, float to, FilterMode mode = FilterMode::Low) {
  NoiseBurst b;
  b.length = length;
  b.decay = decay;
  b.cutStart = from;
  b.cutEnd = to;
  b.mode = mode;
  return b;
}

Signal dirt(Rng& rng) {
  Signal s = Signal::mono(0.7f);
  // The thump and the noise give the blow at time 0, while the grit keeps falling until 0.45 s.
  s.mix(thump(140, 60, 0.015f, 0.05f, 0.3f), 0, 0.9f);
  s.mix(noiseBurst(burst(0.3f, 0.035f, 2500, 500), rng), 0, 1.0f);
  GrainCloud spray;  // soil and grit falling back
  spray.count = 45;
  spray.from = 0.01f;
  spray.to = 0.45f;
  spray.minHz = 1200;
  spray.maxHz = 4500;
  spray.fade = 0.14f;
  spray.length = 0.6f;
  s.mix(grains(spray, rng), 0, 0.45f);
  return finish(s);
}

Signal metal(Rng& rng) {
  Signal s = Signal::mono(2.2f);
  // One random base moves all the partials together, so the plate changes pitch between renders
  // but keeps its character. The twins beat at their difference: with f = 1100, 1100 and 1106.6 Hz
  // pulse about 6.6 times a second, and the pair near 4.25 f about 22 times.
  float f = rng.range(1050, 1200);
  // A steel plate: inharmonic partials, two of them beating against near twins.
  s.mix(struck({{f, 0.38f, 1.0f},
                {f * 1.006f, 0.34f, 0.6f},
                {f * 2.32f, 0.25f, 0.55f},
                {f * 4.25f, 0.16f, 0.35f},
                {f * 4.27f, 0.15f, 0.2f},
                {f * 6.63f, 0.09f, 0.2f},
                {f * 9.38f, 0.05f, 0.12f}},
               2.1f, 1.5f, rng),
        0, 0.8f);
  // Very short high noise supplies the crack of contact that the ringing partials lack.
  s.mix(noiseBurst(burst(0.05f, 0.004f, 7000, 3000, FilterMode::High), rng), 0, 1.2f);
  s.mix(thump(400, 200, 0.01f, 0.02f, 0.1f), 0, 0.4f);
  return finish(s, 0.25f);
}

Signal concrete(Rng& rng) {
  Signal s = Signal::mono(0.8f);
  s.mix(noiseBurst(burst(0.05f, 0.006f, 6000, 2500, FilterMode::High), rng), 0, 1.3f);
  NoiseBurst body = burst(0.2f, 0.03f, 1100, 700, FilterMode::Band);
  body.q = 1.2f;
  s.mix(noiseBurst(body, rng), 0, 1.2f);
  s.mix(thump(220, 110, 0.01f, 0.03f, 0.15f), 0, 0.5f);
  GrainCloud chips;  // stone chips and grit
  chips.count = 60;
  chips.from = 0.005f;
  chips.to = 0.5f;
  chips.minHz = 2500;
  chips.maxHz = 7500;
  chips.grainLength = 0.003f;
  chips.fade = 0.12f;
  chips.length = 0.7f;
  s.mix(grains(chips, rng), 0, 0.55f);
  NoiseBurst dust = burst(0.4f, 0.06f, 5000, 2500, FilterMode::Band);
  dust.attack = 0.01f;
  s.mix(noiseBurst(dust, rng), 0.01f, 0.05f);
  // Takes the top off all layers together, before finish adds the room, so the reverb is fed the
  // softened sound.
  lowpass(s, 11000);
  return finish(s, 0.25f);
}

Signal wood(Rng& rng) {
  Signal s = Signal::mono(0.6f);
  // At f = 220 the modes lie near 220, 565, 1012 and 1738 Hz. The longest decay is 0.06 s against
  // 0.38 s for the steel plate, which is what makes this a knock and not a ring.
  float f = rng.range(200, 240);
  // A hollow knock: a few low, quickly damped modes.
  s.mix(struck({{f, 0.06f, 1.0f}, {f * 2.57f, 0.035f, 0.6f}, {f * 4.6f, 0.02f, 0.4f}, {f * 7.9f, 0.012f, 0.25f}},
               0.4f, 0.6f, rng),
        0, 1.0f);
  s.mix(noiseBurst(burst(0.06f, 0.008f, 3500, 1500, FilterMode::Band), rng), 0, 0.7f);
  GrainCloud splinters;
  splinters.count = 18;
  splinters.from = 0.005f;
  splinters.to = 0.12f;
  splinters.minHz = 1500;
  splinters.maxHz = 4000;
  splinters.fade = 0.05f;
  splinters.length = 0.3f;
  s.mix(grains(splinters, rng), 0, 0.4f);
  return finish(s, 0.2f);
}

// Rising bubble notes: the small resonances of air pockets closing in water.
void bubbles(Signal& s, int count, float from, float to, float level, Rng& rng) {
  for (int i = 0; i < count; ++i) {
    Glide g;
    g.startHz = rng.range(450, 1400);
    g.endHz = g.startHz * rng.range(1.6f, 2.6f);
    g.seconds = rng.range(0.012f, 0.04f);
    g.curve = 0.6f;
    g.attack = 0.001f;
    // Tied to the length so that even the shortest bubble, 0.012 s, has a release (0.006 s) that
    // fits inside it.
    g.release = g.seconds * 0.5f;
    // Drawn once and kept, because the same moment sets both the place and the level. The decay
    // constant is half the window, 0.28 s for the range used in water, so later bubbles are
    // fainter. The window must not be empty.
    float at = rng.range(from, to);
    s.mix(glideTone(g), at, level * rng.range(0.3f, 1.0f) * expDecay(at - from, (to - from) * 0.5f));
  }
}

Signal water(Rng& rng) {
  Signal s = Signal::mono(1.0f);
  // Three stages follow each other: a short slap, the wide splash with bubbles from 0.04 s, and
  // drops falling back from 0.15 s.
  s.mix(noiseBurst(burst(0.08f, 0.01f, 2200, 1200, FilterMode::Band), rng), 0, 1.2f);
  NoiseBurst splash = burst(0.7f, 0.16f, 3800, 1100, FilterMode::Band);
  splash.attack = 0.012f;
  splash.cutGlide = 0.2f;
  splash.q = 0.9f;
  s.mix(noiseBurst(splash, rng), 0.005f, 1.0f);
  s.mix(thump(180, 90, 0.02f, 0.05f, 0.2f), 0, 0.4f);
  bubbles(s, 26, 0.04f, 0.6f, 0.35f, rng);
  GrainCloud drops;
  drops.count = 30;
  drops.from = 0.15f;
  drops.to = 0.75f;
  drops.minHz = 2000;
  drops.maxHz = 6000;
  drops.fade = 0.25f;
  drops.length = 0.9f;
  s.mix(grains(drops, rng), 0, 0.25f);
  lowpass(s, 8000);
  return finish(s, 0.15f);
}

// A bullet into an animal: a dull, wet slap with a low body knock.
Signal flesh(Rng& rng, float body, float wetness) {
  Signal s = Signal::mono(0.4f);
  s.mix(noiseBurst(burst(0.15f, 0.018f, 1800, 500), rng), 0, 1.2f);
  // The knock falls to the body pitch from 1.8 times above it: 95 Hz starts at 171. A lower value
  // suggests a heavier animal.
  s.mix(thump(body * 1.8f, body, 0.012f, 0.06f, 0.3f), 0, 0.9f);
  NoiseBurst squelch = burst(0.2f, 0.03f, 900, 400, FilterMode::Band);
  squelch.q = 2.5f;
  squelch.attack = 0.006f;
  // Wetness scales only this squelch and the spatter; the slap and the knock stay the same.
  s.mix(noiseBurst(squelch, rng), 0.012f, wetness);
  GrainCloud spatter;
  spatter.count = 10;
  spatter.from = 0.01f;
  spatter.to = 0.12f;
  spatter.minHz = 600;
  spatter.maxHz = 1800;
  spatter.grainLength = 0.006f;
  spatter.fade = 0.05f;
  spatter.length = 0.3f;
  s.mix(grains(spatter, rng), 0, wetness * 0.5f);
  // Saturation adds harmonics, so the lowpass has to come after it to keep the hit dull.
  saturate(s, 1.5f);
  lowpass(s, 4500);
  return finish(s, 0.08f);
}

}  // namespace

void addImpactSounds(SoundCatalog& c) {
  c.add("Impact_Dirt", dirt);
  c.add("Impact_Metal", metal);
  c.add("Impact_Concrete", concrete);
  c.add("Impact_Wood", wood);
  c.add("Impact_Water", water);
  // Three fixed pairs of body pitch and wetness give variants that differ by more than their
  // random noise.
  c.add("Hit_Flesh_1", [](Rng& r) { return flesh(r, 95, 0.8f); });
  c.add("Hit_Flesh_2", [](Rng& r) { return flesh(r, 120, 1.1f); });
  c.add("Hit_Flesh_3", [](Rng& r) { return flesh(r, 80, 0.6f); });
}

}  // namespace ws::sounds
