// Shots: a supersonic crack, the muzzle blast (noise whose brightness falls away fast), the
// low punch, then the roll of the report off hills and trees. Guns that cycle by hand carry
// their bolt or pump after the shot.
#include "Mechanics.h"
#include "Reverb.h"
#include "SoundCatalog.h"
#include "Svf.h"
#include "Synth.h"

namespace ws::sounds {

namespace {

// The defaults are the plain rifle; the other guns override just the fields that differ. Times are
// in seconds and cutoffs in Hz. `length` sizes the whole buffer, while `tail` sets how long the
// roll lasts, so a longer tail needs a longer buffer.
struct ShotDesign {
  float crack = 1;
  float blastDecay = 0.04f;
  float cutStart = 9000, cutEnd = 1200, cutGlide = 0.025f;
  float thumpHz = 80, thumpDecay = 0.09f, thumpLevel = 0.8f;
  float tail = 0.9f, tailLevel = 0.3f;
  float drive = 2.5f;
  float length = 1.8f;
};

// Layers the shot in order: crack, blast and thump are driven together, the roll is added clean,
// then echoes and reverb act on the lot. The bursts draw from one rng in turn, so reordering them
// changes the noise each one gets.
Signal gunshot(const ShotDesign& d, Rng& rng) {
  Signal s = Signal::mono(d.length);
  NoiseBurst crack;
  crack.length = 0.02f;
  crack.attack = 0.0002f;
  crack.decay = 0.0012f;
  // Equal start and end values hold the cutoff still, so the glide time has no effect here.
  crack.cutStart = crack.cutEnd = 2500;
  crack.mode = FilterMode::High;
  s.mix(noiseBurst(crack, rng), 0, d.crack);

  NoiseBurst blast;
  blast.length = 0.6f;
  blast.attack = 0.0005f;
  blast.decay = d.blastDecay;
  blast.cutStart = d.cutStart;
  blast.cutEnd = d.cutEnd;
  blast.cutGlide = d.cutGlide;
  blast.q = 0.9f;
  s.mix(noiseBurst(blast, rng), 0.0005f, 1.4f);
  // The punch starts 2.2 times above its resting pitch: with the default 80 Hz it drops from 176
  // Hz.
  s.mix(thump(d.thumpHz * 2.2f, d.thumpHz, 0.012f, d.thumpDecay, 0.7f), 0, d.thumpLevel);
  saturate(s, d.drive);

  NoiseBurst roll;
  // With the default tail of 0.9 the roll runs 1.3 s and decays with a time constant of about 0.3
  // s.
  roll.length = d.tail + 0.4f;
  roll.attack = 0.05f;
  roll.decay = d.tail * 0.33f;
  roll.cutStart = 2000;
  roll.cutEnd = 450;
  roll.cutGlide = 0.4f;
  roll.pink = true;
  s.mix(noiseBurst(roll, rng), 0.015f, d.tailLevel);
  echoes(s, {{0.19f, 0.22f}, {0.44f, 0.12f}, {0.81f, 0.06f}}, 1400);
  Reverb::apply(s, 0.35f, 0.55f, 0.6f);
  // The cutoff sits below the lowest thump pitch used here, 55 Hz in heavyRifle, so the punch
  // survives.
  highpass(s, 32);
  return s;
}

// The order matters: the fade has to act on the end that trimming leaves, and the peak is set
// last, on the finished shape.
Signal finish(Signal s, float peak = 0.95f) {
  s.trimTail(0.0015f, 0.08f);
  s.fadeEdges(0, 0.08f);
  s.normalise(peak);
  return s;
}

// `at` is when the handle lifts, and the steps are offsets from it. The last click starts 0.33 s
// later, so the caller's buffer must reach beyond that.
void boltCycle(Signal& s, float at, Rng& rng) {
  s.mix(metalClick(1900, 0.3f, rng), at, 0.18f);                  // handle up
  s.mix(metalSlide(1500, 0.09f, rng), at + 0.05f, 0.1f);          // bolt back
  s.mix(metalClick(2300, 0.1f, rng), at + 0.15f, 0.16f);          // case out
  s.mix(metalSlide(1700, 0.08f, rng), at + 0.24f, 0.1f);          // bolt forward
  s.mix(metalClick(1600, 0.6f, rng), at + 0.33f, 0.22f);          // locked
}

// Two strokes, each a slide with a click 0.1 s after it starts; the second click begins 0.3 s
// after `at`.
void pumpCycle(Signal& s, float at, Rng& rng) {
  s.mix(metalSlide(1100, 0.1f, rng), at, 0.16f);
  s.mix(metalClick(1300, 0.8f, rng), at + 0.1f, 0.3f);
  s.mix(metalSlide(1250, 0.09f, rng), at + 0.2f, 0.16f);
  s.mix(metalClick(1500, 0.9f, rng), at + 0.3f, 0.32f);
}

Signal rifle(Rng& rng) { return finish(gunshot(ShotDesign{}, rng)); }

Signal boltRifle(Rng& rng) {
  ShotDesign d;
  d.crack = 1.3f;
  d.blastDecay = 0.035f;
  d.cutStart = 11000;
  d.thumpHz = 90;
  d.length = 1.9f;
  Signal s = gunshot(d, rng);
  // Mixed in after gunshot has added its drive, echoes and reverb, so the bolt stays dry and close
  // to the ear. It comes before finish so that shot and bolt are scaled together.
  boltCycle(s, 0.62f, rng);
  return finish(s);
}

Signal heavyRifle(Rng& rng) {
  ShotDesign d;
  d.blastDecay = 0.065f;
  d.cutStart = 7000;
  d.cutEnd = 700;
  d.thumpHz = 55;
  d.thumpDecay = 0.16f;
  d.thumpLevel = 1.1f;
  // Makes the roll 1.8 s long, which still fits in the 2.4 s buffer set below.
  d.tail = 1.4f;
  d.tailLevel = 0.42f;
  d.drive = 3.2f;
  d.length = 2.4f;
  return finish(gunshot(d, rng));
}

Signal shotgun(Rng& rng) {
  ShotDesign d;
  d.crack = 0.5f;
  d.blastDecay = 0.085f;
  d.cutStart = 6500;
  d.cutEnd = 650;
  d.cutGlide = 0.04f;
  d.thumpHz = 62;
  d.thumpDecay = 0.14f;
  d.thumpLevel = 1.0f;
  d.tail = 1.2f;
  d.tailLevel = 0.4f;
  d.drive = 3;
  d.length = 2.0f;
  Signal s = gunshot(d, rng);
  // The last pump click starts at 0.9 s, well inside the 2 s buffer, and like the bolt it gets no
  // echo or reverb.
  pumpCycle(s, 0.6f, rng);
  return finish(s);
}

// The launch pop and thump come first, with the motor built in its own buffer so it can be
// filtered alone before joining them. Sputter grains go on top, and drive, echoes and reverb then
// treat everything as one sound.
Signal rocket(Rng& rng) {
  Signal s = Signal::mono(2.6f);
  s.mix(thump(140, 48, 0.02f, 0.1f, 0.5f), 0, 0.9f);
  NoiseBurst pop;
  pop.decay = 0.06f;
  pop.cutStart = 6000;
  pop.cutEnd = 900;
  s.mix(noiseBurst(pop, rng), 0, 0.9f);
  // The motor: a roaring hiss that brightens as it lights, then dulls and fades as it flies off.
  Signal motor = Signal::mono(2.4f);
  Svf band, body;
  for (size_t i = 0; i < motor.frames(); ++i) {
    float t = static_cast<float>(i) / kEffectRate;
    // Retuning every 16th sample saves work while the cutoff moves slowly. Sample 0 is included,
    // so both filters are set before their first use.
    if (i % 16 == 0) {
      // Climbs from 700 Hz towards 2900 Hz in the first quarter second, then decays towards 350
      // Hz; at 1.15 s it is about 1417 Hz.
      float centre = t < 0.25f ? 700 + 2200 * (t / 0.25f) : 2900 * std::exp(-(t - 0.25f) / 0.9f) + 350;
      band.set(centre, 1.1f, kEffectRate);
      body.set(centre * 0.35f, 0.8f, kEffectRate);
    }
    // One noise value feeds both filters, so hiss and body move together as a single source.
    float n = rng.noise();
    float env = attackDecay(t, 0.06f, 0.55f);
    motor.samples[i] = (band.band(n) * 0.8f + body.low(n) * 0.9f) * env;
  }
  lowpass(motor, 6500);  // a roar, not a hiss
  s.mix(motor, 0.02f, 0.9f);
  GrainCloud sputter;
  sputter.count = 90;
  sputter.from = 0.05f;
  sputter.to = 1.4f;
  sputter.minHz = 900;
  sputter.maxHz = 3500;
  sputter.fade = 0.6f;
  sputter.length = 1.6f;
  s.mix(grains(sputter, rng), 0, 0.35f);
  saturate(s, 1.8f);
  echoes(s, {{0.25f, 0.15f}, {0.6f, 0.08f}}, 1200);
  Reverb::apply(s, 0.3f, 0.6f, 0.5f);
  highpass(s, 35);
  // A long fade over the end of the full buffer, before finish trims it and adds its own short
  // one.
  s.fadeEdges(0, 0.4f);
  return finish(s);
}

// Unlike gunshot, all the layers go in before the drive, so crackle and debris are squashed along
// with the blast.
Signal explosion(Rng& rng) {
  Signal s = Signal::mono(3.6f);
  s.mix(thump(95, 30, 0.09f, 0.55f, 3.0f), 0, 1.1f);
  NoiseBurst blast;
  blast.length = 3.2f;
  blast.attack = 0.003f;
  blast.decay = 0.32f;
  blast.cutStart = 5500;
  blast.cutEnd = 170;
  blast.cutGlide = 0.28f;
  s.mix(noiseBurst(blast, rng), 0, 1.3f);
  NoiseBurst rumble;
  rumble.length = 3.4f;
  rumble.attack = 0.04f;
  rumble.decay = 0.9f;
  rumble.cutStart = rumble.cutEnd = 240;
  rumble.pink = true;
  s.mix(noiseBurst(rumble, rng), 0, 1.2f);
  GrainCloud crackle;
  crackle.count = 80;
  crackle.from = 0.01f;
  crackle.to = 1.3f;
  crackle.minHz = 700;
  crackle.maxHz = 4000;
  crackle.fade = 0.35f;
  crackle.length = 1.5f;
  s.mix(grains(crackle, rng), 0, 0.7f);
  GrainCloud debris;
  debris.count = 30;
  // Debris starts once the blast, with its 0.32 s time constant, has fallen to about a fifth.
  debris.from = 0.5f;
  debris.to = 2.2f;
  debris.minHz = 2000;
  debris.maxHz = 6000;
  debris.fade = 0.8f;
  debris.length = 2.4f;
  s.mix(grains(debris, rng), 0, 0.25f);
  saturate(s, 2.2f);
  // Follows the drive because saturation adds new high harmonics, which this softens.
  lowpass(s, 9000);
  echoes(s, {{0.32f, 0.25f}, {0.74f, 0.14f}}, 900);
  Reverb::apply(s, 0.4f, 0.75f, 0.6f);
  highpass(s, 25);
  return finish(s);
}

// A shot that hits nothing: the bullet zips off downrange and its report rolls back faintly.
Signal missedShot(Rng& rng) {
  Signal s = Signal::mono(1.2f);
  NoiseBurst zip;
  zip.length = 0.4f;
  zip.attack = 0.015f;
  zip.decay = 0.09f;
  zip.cutStart = 5200;
  zip.cutEnd = 1300;
  zip.cutGlide = 0.12f;
  // A higher q than the shots use narrows the band, so the noise takes on a whistling pitch that
  // slides down with the cutoff.
  zip.q = 3;
  zip.mode = FilterMode::Band;
  s.mix(noiseBurst(zip, rng), 0, 1.0f);
  Glide whine;
  whine.startHz = 3400;
  whine.endHz = 1500;
  whine.seconds = 0.22f;
  // Below 1, so most of the pitch drop comes early in the glide.
  whine.curve = 0.7f;
  whine.release = 0.04f;
  s.mix(glideTone(whine), 0.01f, 0.12f);
  NoiseBurst distant;
  distant.length = 0.8f;
  distant.attack = 0.02f;
  distant.decay = 0.18f;
  distant.cutStart = 900;
  distant.cutEnd = 300;
  distant.cutGlide = 0.2f;
  distant.pink = true;
  // Starts at 0.32 s, after the zip has mostly died away, and ends at 1.12 s, just inside the 1.2
  // s buffer.
  s.mix(noiseBurst(distant, rng), 0.32f, 0.5f);
  Reverb::apply(s, 0.3f, 0.6f, 0.6f);
  return finish(s, 0.9f);
}

}  // namespace

// Each name becomes the WAV file's name and is also what main passes to Rng::forName, so renaming
// an entry can change its noise as well as its file.
void addWeaponSounds(SoundCatalog& c) {
  c.add("Shot_Rifle", rifle);
  c.add("Shot_Bolt", boltRifle);
  c.add("Shot_Heavy", heavyRifle);
  c.add("Shot_Shotgun", shotgun);
  c.add("Shot_Rocket", rocket);
  c.add("Explosion", explosion);
  c.add("shootmiss", missedShot);
}

}  // namespace ws::sounds
