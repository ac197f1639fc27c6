// Hurt and death calls of every animal kind. Mammals and birds call through AnimalCall; fish
// have no voice, so theirs are splashes and the slap of a tail.
#include "AnimalCall.h"
#include "Reverb.h"
#include "SoundCatalog.h"
#include "Synth.h"

namespace ws::sounds {

namespace {

// Shared last stage for the animal sounds. Trimming comes before the fade so that the fade falls
// on the new end, and normalising comes last because the earlier steps change the level. Mix gains
// in the functions below therefore only set the balance between layers, not the final loudness.
Signal finish(Signal s, float room = 0.18f) {
  Reverb::apply(s, room, 0.5f, 0.5f);
  highpass(s, 45);
  s.trimTail(0.001f, 0.05f);
  s.fadeEdges(0.002f, 0.04f);
  s.normalise(0.9f);
  return s;
}

// For animals whose sound is a single call. Layered sounds mix several renders first and call
// finish once, so all the layers share one room.
Signal one(const Call& c, Rng& rng) { return finish(renderCall(c, rng)); }

// Deer: a nasal bleat; dying, a long falling bleat that breaks into breath.
Signal deerHurt(Rng& rng) {
  Call c;
  c.seconds = 0.5f;
  c.pitch = {{0, 430}, {0.25f, 540}, {1, 380}};
  c.from = kEh;
  c.to = kAa;
  c.size = 1.1f;
  c.breath = 0.15f;
  c.roughness = 0.15f;
  c.vibratoHz = 7;
  c.vibrato = 0.03f;
  return one(c, rng);
}

Signal deerDeath(Rng& rng) {
  Call c;
  c.seconds = 1.4f;
  // Curve positions are fractions of the call, not seconds: with 1.4 s, the 540 Hz peak comes at
  // 0.28 s and the 330 Hz point at 0.98 s. Changing the length stretches the whole contour.
  c.pitch = {{0, 500}, {0.2f, 540}, {0.7f, 330}, {1, 240}};
  c.loudness = {{0, 0}, {0.05f, 1}, {0.5f, 0.8f}, {0.85f, 0.35f}, {1, 0}};
  c.from = kEh;
  c.to = kOo;
  c.size = 1.1f;
  c.breath = 0.25f;
  c.roughness = 0.25f;
  c.vibratoHz = 9;
  c.vibrato = 0.05f;
  return one(c, rng);
}

// Rabbit: a thin, high squeal; dying, the scream rabbits are known for.
Signal rabbitHurt(Rng& rng) {
  Call c;
  c.seconds = 0.35f;
  c.pitch = {{0, 1100}, {0.3f, 1550}, {1, 950}};
  // The same vowel at both ends keeps the formants still, so only the pitch moves. Size 1.8 lifts
  // the lowest one from 300 to 540 Hz.
  c.from = c.to = kEe;
  c.size = 1.8f;
  c.breath = 0.35f;
  c.roughness = 0.2f;
  return one(c, rng);
}

Signal rabbitDeath(Rng& rng) {
  Call c;
  c.seconds = 1.0f;
  c.pitch = {{0, 1300}, {0.2f, 1650}, {1, 700}};
  c.loudness = {{0, 0}, {0.05f, 1}, {0.6f, 0.7f}, {1, 0}};
  c.from = kEe;
  c.to = kEh;
  c.size = 1.8f;
  c.breath = 0.35f;
  c.roughness = 0.3f;
  c.vibratoHz = 12;
  // Depth is a fraction of the pitch: near the 1650 Hz peak the voice swings about 99 Hz either
  // way, twelve times a second.
  c.vibrato = 0.06f;
  return one(c, rng);
}

// A short snuffling grunt, the boar's and the bison's staple.
Call grunt(float hz, float size, float seconds) {
  Call c;
  c.seconds = seconds;
  // The given pitch is a middle value that the grunt falls through: 120 Hz starts at 132 and ends
  // at 102.
  c.pitch = {{0, hz * 1.1f}, {1, hz * 0.85f}};
  c.loudness = {{0, 0}, {0.15f, 1}, {0.6f, 0.6f}, {1, 0}};
  c.from = kUh;
  c.to = kOo;
  c.size = size;
  c.breath = 0.45f;
  c.roughness = 0.8f;
  c.brightness = 0.6f;
  return c;
}

// Boar: a rasping squeal; dying, squeals sinking into grunts.
Signal boarHurt(Rng& rng) {
  Call c;
  c.seconds = 0.55f;
  c.pitch = {{0, 520}, {0.3f, 900}, {1, 620}};
  c.from = kEe;
  c.to = kEh;
  c.size = 1.0f;
  c.breath = 0.2f;
  c.roughness = 0.6f;
  return one(c, rng);
}

Signal boarDeath(Rng& rng) {
  // The buffer has to hold the last grunt, which starts at 1.55 s and renders 0.25 s plus the 0.05
  // s that renderCall adds, ending at 1.85 s.
  Signal s = Signal::mono(1.9f);
  Call c;
  c.seconds = 0.8f;
  c.pitch = {{0, 850}, {0.2f, 950}, {1, 420}};
  c.from = kEe;
  c.to = kUh;
  c.breath = 0.25f;
  c.roughness = 0.7f;
  s.mix(renderCall(c, rng), 0, 1.0f);
  // Each grunt is lower, longer and quieter than the one before (120, 105, 95 Hz at gains 0.8,
  // 0.6, 0.4), so the animal seems to weaken. The first begins at 0.9 s, after the 0.8 s squeal
  // has ended.
  s.mix(renderCall(grunt(120, 0.8f, 0.18f), rng), 0.9f, 0.8f);
  s.mix(renderCall(grunt(105, 0.8f, 0.2f), rng), 1.2f, 0.6f);
  s.mix(renderCall(grunt(95, 0.8f, 0.25f), rng), 1.55f, 0.4f);
  return finish(s);
}

// Fox: a raspy yelp; dying, a screaming wail.
Signal foxHurt(Rng& rng) {
  Call c;
  c.seconds = 0.3f;
  c.pitch = {{0, 700}, {0.3f, 1050}, {1, 520}};
  c.from = kAa;
  c.to = kUh;
  c.size = 1.4f;
  c.breath = 0.25f;
  c.roughness = 0.45f;
  return one(c, rng);
}

Signal foxDeath(Rng& rng) {
  Call c;
  c.seconds = 1.2f;
  c.pitch = {{0, 850}, {0.25f, 1150}, {0.6f, 900}, {1, 420}};
  // The loudness holds at 0.75 until 0.72 s, well past the pitch peak at 0.3 s, so the wail is
  // still strong as it starts to sink.
  c.loudness = {{0, 0}, {0.06f, 1}, {0.6f, 0.75f}, {1, 0}};
  c.from = kAa;
  c.to = kOo;
  c.size = 1.4f;
  c.breath = 0.3f;
  c.roughness = 0.5f;
  c.vibratoHz = 6;
  c.vibrato = 0.04f;
  return one(c, rng);
}

// Wolf: two sharp yelps; dying, a whimper drawn out into a sinking howl.
Signal wolfHurt(Rng& rng) {
  Signal s = Signal::mono(0.55f);
  for (int i = 0; i < 2; ++i) {
    Call c;
    c.seconds = 0.17f;
    // The second yelp starts 60 Hz lower (790 rising to 890) but falls to the same 520 Hz. It
    // enters at 0.24 s with gain 0.75, leaving a gap of about 0.07 s after the first, which sounds
    // for 0.17 s.
    c.pitch = {{0, 850 - i * 60.0f}, {0.2f, 950 - i * 60.0f}, {1, 520}};
    c.loudness = {{0, 0}, {0.1f, 1}, {1, 0}};
    c.from = kEe;
    c.to = kAa;
    c.size = 1.15f;
    c.breath = 0.2f;
    c.roughness = 0.2f;
    s.mix(renderCall(c, rng), i * 0.24f, 1.0f - i * 0.25f);
  }
  return finish(s);
}

Signal wolfDeath(Rng& rng) {
  Call c;
  c.seconds = 1.8f;
  c.pitch = {{0, 560}, {0.3f, 660}, {0.7f, 480}, {1, 290}};
  c.loudness = {{0, 0}, {0.12f, 0.9f}, {0.4f, 1}, {0.8f, 0.5f}, {1, 0}};
  c.from = kOo;
  c.to = kUh;
  c.size = 1.1f;
  c.breath = 0.12f;
  c.roughness = 0.1f;
  c.vibratoHz = 5;
  c.vibrato = 0.025f;
  // Brightness sets how far above the pitch the source is cut: 0.7 puts the tilt filter at 9.3
  // times the pitch instead of 12, which rounds the howl.
  c.brightness = 0.7f;
  return one(c, rng);
}

// Moose: a low, hollow bellow; dying, a long groan.
Signal mooseHurt(Rng& rng) {
  Call c;
  c.seconds = 0.7f;
  c.pitch = {{0, 150}, {0.3f, 170}, {1, 120}};
  c.from = kUh;
  c.to = kOo;
  // A size below 1 lowers the formants without touching the pitch: the first one glides from 448
  // Hz (640 * 0.7) to 224 Hz (320 * 0.7), which gives the hollow tone of a large head.
  c.size = 0.7f;
  c.breath = 0.2f;
  c.roughness = 0.45f;
  c.brightness = 0.7f;
  return one(c, rng);
}

Signal mooseDeath(Rng& rng) {
  Call c;
  c.seconds = 2.0f;
  c.pitch = {{0, 140}, {0.25f, 150}, {1, 78}};
  // The level is still 0.7 at 1.2 s and 0.35 at 1.8 s, then drops to nothing in the last 0.2 s, so
  // the groan lasts nearly the full length.
  c.loudness = {{0, 0}, {0.08f, 1}, {0.6f, 0.7f}, {0.9f, 0.35f}, {1, 0}};
  c.from = kAa;
  c.to = kOo;
  c.size = 0.7f;
  c.breath = 0.3f;
  c.roughness = 0.55f;
  c.brightness = 0.6f;
  return one(c, rng);
}

// Bear: a roar, all rasp and breath; dying, the roar sinking into a groan.
Signal bearHurt(Rng& rng) {
  Call c;
  c.seconds = 0.85f;
  c.pitch = {{0, 115}, {0.3f, 150}, {1, 100}};
  c.loudness = {{0, 0}, {0.1f, 1}, {0.7f, 0.85f}, {1, 0}};
  c.from = kUh;
  c.to = kAa;
  c.size = 0.6f;
  c.breath = 0.4f;
  // At 0.9 the rasp pulls alternate periods down to as little as 0.46 of full level (1 - 0.9 *
  // 0.6), and the same value widens the pitch jitter.
  c.roughness = 0.9f;
  c.brightness = 0.8f;
  return one(c, rng);
}

Signal bearDeath(Rng& rng) {
  Call c;
  c.seconds = 2.0f;
  c.pitch = {{0, 130}, {0.2f, 140}, {1, 60}};
  c.loudness = {{0, 0}, {0.06f, 1}, {0.5f, 0.7f}, {0.9f, 0.3f}, {1, 0}};
  c.from = kAa;
  c.to = kOo;
  c.size = 0.6f;
  // Breath is a crossfade, not an addition: at 0.45 the voiced part is scaled to 0.55, so raising
  // it also weakens the pitch.
  c.breath = 0.45f;
  c.roughness = 0.9f;
  c.brightness = 0.7f;
  return one(c, rng);
}

// Bison: a snort and a deep grunt; dying, a low bellow that runs out of breath.
Signal bisonHurt(Rng& rng) {
  Signal s = Signal::mono(0.8f);
  NoiseBurst snort;
  snort.length = 0.2f;
  snort.attack = 0.01f;
  snort.decay = 0.05f;
  // Equal start and end cutoffs keep the band fixed, so the snort has no sweep.
  snort.cutStart = snort.cutEnd = 900;
  snort.mode = FilterMode::Band;
  s.mix(noiseBurst(snort, rng), 0, 0.7f);
  // The grunt enters at 0.12 s, while the 0.2 s snort is still sounding, so the two join into one
  // effort.
  s.mix(renderCall(grunt(88, 0.6f, 0.45f), rng), 0.12f, 1.0f);
  return finish(s);
}

Signal bisonDeath(Rng& rng) {
  Call c;
  c.seconds = 1.8f;
  // The pitch ends at 55 Hz, just above the 50 Hz highpass in renderCall and the 45 Hz one in
  // finish. Much lower values would lose their fundamental to those filters.
  c.pitch = {{0, 95}, {0.2f, 100}, {1, 55}};
  c.loudness = {{0, 0}, {0.1f, 1}, {0.6f, 0.6f}, {1, 0}};
  c.from = kUh;
  c.to = kOo;
  c.size = 0.6f;
  c.breath = 0.4f;
  c.roughness = 0.7f;
  c.brightness = 0.55f;
  return one(c, rng);
}

// Wings beating: bursts of feathery noise.
void wingFlaps(Signal& s, float at, int count, float rate, float level, Rng& rng) {
  for (int i = 0; i < count; ++i) {
    NoiseBurst flap;
    flap.length = 0.08f;
    flap.attack = 0.01f;
    flap.decay = 0.02f;
    flap.cutStart = 2500;
    flap.cutEnd = 1200;
    flap.mode = FilterMode::Band;
    // The rate is in flaps per second and each flap is softer than the last. For birdHurt (5 flaps
    // at 14 a second from 0.2 s), the last one falls at 0.49 s with 0.52 of the starting level.
    // Both divisions are done in float because rate and 0.6f are floats.
    s.mix(noiseBurst(flap, rng), at + i / rate, level * (1 - 0.6f * i / count));
  }
}

// Bird: a harsh squawk and wings; dying, a falling cry and a last flutter.
Signal birdHurt(Rng& rng) {
  Signal s = Signal::mono(0.7f);
  Call c;
  c.seconds = 0.28f;
  c.pitch = {{0, 1700}, {0.3f, 2300}, {1, 1500}};
  c.from = kAa;
  c.to = kEh;
  c.size = 2.4f;
  c.breath = 0.2f;
  c.roughness = 0.6f;
  s.mix(renderCall(c, rng), 0, 1.0f);
  wingFlaps(s, 0.2f, 5, 14, 0.35f, rng);
  return finish(s);
}

Signal birdDeath(Rng& rng) {
  // The last of the nine flaps starts at 0.45 + 8 / 11 = 1.18 s and lasts 0.08 s, so it just fits
  // in 1.3 s. More flaps or a slower rate need a longer buffer.
  Signal s = Signal::mono(1.3f);
  Call c;
  c.seconds = 0.5f;
  c.pitch = {{0, 2100}, {0.2f, 2400}, {1, 1100}};
  c.from = kEh;
  c.to = kUh;
  c.size = 2.4f;
  c.breath = 0.25f;
  c.roughness = 0.55f;
  s.mix(renderCall(c, rng), 0, 1.0f);
  wingFlaps(s, 0.45f, 9, 11, 0.3f, rng);
  return finish(s);
}

// Returned without finish so that the fish sounds can layer several splashes before one shared
// reverb. The size scales only the decay of the noise (0.096 s at 1.2, 0.032 s at 0.4); the
// bubbles are drawn from the same ranges at any size.
Signal splash(Rng& rng, float size) {
  Signal s = Signal::mono(0.6f);
  NoiseBurst b;
  b.length = 0.5f;
  b.attack = 0.008f;
  b.decay = 0.08f * size;
  b.cutStart = 4200;
  b.cutEnd = 1300;
  b.cutGlide = 0.12f;
  b.mode = FilterMode::Band;
  s.mix(noiseBurst(b, rng), 0, 1.0f);
  for (int i = 0; i < 10; ++i) {
    Glide bub;
    bub.startHz = rng.range(600, 1500);
    // Each bubble rises an octave while it sounds.
    bub.endHz = bub.startHz * 2;
    bub.seconds = rng.range(0.015f, 0.035f);
    bub.curve = 0.6f;
    bub.attack = 0.001f;
    bub.release = 0.01f;
    s.mix(glideTone(bub), rng.range(0.03f, 0.35f), 0.3f);
  }
  return s;
}

// Fish: a thrash at the surface with a tail slap; dying, a last flop and bubbles.
Signal fishHurt(Rng& rng) {
  Signal s = Signal::mono(0.8f);
  s.mix(splash(rng, 1.0f), 0, 0.8f);
  NoiseBurst slap;
  slap.length = 0.05f;
  slap.decay = 0.006f;
  slap.cutStart = slap.cutEnd = 1600;
  slap.mode = FilterMode::Band;
  s.mix(noiseBurst(slap, rng), 0.12f, 1.0f);
  s.mix(splash(rng, 0.6f), 0.22f, 0.5f);
  // A smaller room than the 0.18 used for the voiced calls.
  return finish(s, 0.12f);
}

Signal fishDeath(Rng& rng) {
  Signal s = Signal::mono(1.4f);
  // Three splashes of falling size and gain, spaced 0.35 and 0.3 s apart, make the flops die down
  // before the bubbles begin at 0.7 s.
  s.mix(splash(rng, 1.2f), 0, 0.8f);
  s.mix(splash(rng, 0.6f), 0.35f, 0.4f);
  s.mix(splash(rng, 0.4f), 0.65f, 0.25f);
  for (int i = 0; i < 14; ++i) {
    Glide bub;
    bub.startHz = rng.range(300, 800);
    bub.endHz = bub.startHz * 2.2f;
    bub.seconds = rng.range(0.02f, 0.05f);
    bub.curve = 0.6f;
    bub.attack = 0.002f;
    bub.release = 0.015f;
    // Bubbles start between 0.7 and 1.2 s and last at most 0.05 s, so they all end inside the 1.4
    // s buffer.
    s.mix(glideTone(bub), 0.7f + rng.range(0, 0.5f), 0.25f);
  }
  return finish(s, 0.12f);
}

}  // namespace

// Entries are functions that take only the Rng, so helpers with further parameters, such as grunt
// and splash, are reached through these and not listed themselves.
void addAnimalSounds(SoundCatalog& c) {
  c.add("Deer_Hurt", deerHurt);
  c.add("Deer_Death", deerDeath);
  c.add("Rabbit_Hurt", rabbitHurt);
  c.add("Rabbit_Death", rabbitDeath);
  c.add("Boar_Hurt", boarHurt);
  c.add("Boar_Death", boarDeath);
  c.add("Fox_Hurt", foxHurt);
  c.add("Fox_Death", foxDeath);
  c.add("Wolf_Hurt", wolfHurt);
  c.add("Wolf_Death", wolfDeath);
  c.add("Moose_Hurt", mooseHurt);
  c.add("Moose_Death", mooseDeath);
  c.add("Bear_Hurt", bearHurt);
  c.add("Bear_Death", bearDeath);
  c.add("Bison_Hurt", bisonHurt);
  c.add("Bison_Death", bisonDeath);
  c.add("Bird_Hurt", birdHurt);
  c.add("Bird_Death", birdDeath);
  c.add("Fish_Hurt", fishHurt);
  c.add("Fish_Death", fishDeath);
}

}  // namespace ws::sounds
