// Buttons, purchases, coins, the level-up fanfare and the ready-go banner.
#include "Mechanics.h"
#include "Reverb.h"
#include "SoundCatalog.h"
#include "Synth.h"

namespace ws::sounds {

namespace {

// Equal temperament: each 12 steps double the frequency. note(3) is 523 Hz (C5) and note(-2) is
// 392 Hz (G4). Dividing by 12.0f keeps the fraction that an integer division would drop.
float note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// A room of 0 skips the reverb altogether. The fade-in is only half a millisecond, which avoids a
// step at the start without softening a click.
Signal finish(Signal s, float room, float peak = 0.85f) {
  if (room > 0) Reverb::apply(s, room, 0.5f, 0.5f);
  highpass(s, 80);
  s.trimTail(0.001f, 0.04f);
  s.fadeEdges(0.0005f, 0.03f);
  s.normalise(peak);
  return s;
}

// A soft, woody tick: a short band of noise on a small wooden body.
Signal tick(Rng& rng, float hz) {
  Signal s = struck({{hz, 0.012f, 1.0f}, {hz * 2.3f, 0.006f, 0.5f}, {hz * 3.9f, 0.004f, 0.3f}}, 0.08f, 0.7f, rng);
  return s;
}

Signal uiClick(Rng& rng) {
  Signal s = Signal::mono(0.12f);
  s.mix(tick(rng, 1700), 0, 1.0f);
  return finish(s, 0.05f, 0.8f);
}

Signal toggleClick(Rng& rng) {
  Signal s = Signal::mono(0.2f);
  s.mix(tick(rng, 2000), 0, 1.0f);     // the switch goes down...
  // The second tick is lower and quieter, and 45 ms is long enough to be heard as a separate
  // event. It ends at 0.125 s, inside the 0.2 s buffer.
  s.mix(tick(rng, 1400), 0.045f, 0.7f);  // ...and snaps over
  return finish(s, 0.05f, 0.8f);
}

Signal switchIn(Rng& rng) {
  Signal s = Signal::mono(0.6f);
  NoiseBurst whoosh;
  whoosh.length = 0.3f;
  // The noise swells for 0.12 s while its band climbs from 500 towards 3500 Hz, so the click at
  // 0.17 s lands just after the peak of the movement.
  whoosh.attack = 0.12f;
  whoosh.decay = 0.05f;
  whoosh.cutStart = 500;
  whoosh.cutEnd = 3500;
  whoosh.cutGlide = 0.12f;
  whoosh.q = 1.5f;
  whoosh.mode = FilterMode::Band;
  s.mix(noiseBurst(whoosh, rng), 0, 0.8f);
  s.mix(metalClick(1600, 0.7f, rng), 0.17f, 1.0f);  // the gun comes up into the hands
  s.mix(metalClick(2600, 0.1f, rng), 0.24f, 0.4f);
  return finish(s, 0.12f);
}

// A small coin: a thin disc's bright inharmonic ring.
Signal coinRing(Rng& rng, float hz, float length) {
  // Decays scale with the length, and higher partials get a smaller share. A 0.6 s coin has 0.18 s
  // on its base tone but 0.06 s on the top one, so the ring mellows as it fades.
  return struck({{hz, length * 0.3f, 1.0f},
                 {hz * 1.47f, length * 0.25f, 0.7f},
                 {hz * 2.09f, length * 0.18f, 0.5f},
                 {hz * 2.56f, length * 0.14f, 0.35f},
                 {hz * 3.2f, length * 0.1f, 0.2f}},
                length, 0.5f, rng);
}

Signal coin(Rng& rng) {
  Signal s = Signal::mono(0.7f);
  s.mix(coinRing(rng, 2650, 0.6f), 0, 1.0f);
  s.mix(coinRing(rng, 2650, 0.4f), 0.09f, 0.35f);  // a small bounce
  return finish(s, 0.15f);
}

Signal coins(Rng& rng) {
  Signal s = Signal::mono(1.3f);
  for (int i = 0; i < 16; ++i) {
    // The power above 1 crowds the coins towards the start: a draw of 0.5 lands at 0.27 s instead
    // of 0.35. The latest start, 0.7 s, plus the longest ring, 0.5 s, still fits in 1.3 s.
    float at = 0.7f * std::pow(rng.unit(), 1.4f);
    s.mix(coinRing(rng, rng.range(2300, 3300), rng.range(0.25f, 0.5f)), at, rng.range(0.3f, 1.0f));
  }
  GrainCloud pour;
  pour.count = 50;
  pour.to = 0.7f;
  pour.minHz = 4000;
  pour.maxHz = 9000;
  pour.fade = 0.4f;
  pour.length = 1.0f;
  s.mix(grains(pour, rng), 0, 0.3f);
  return finish(s, 0.15f);
}

// The till: the drawer's rattle, then the bell.
Signal buy(Rng& rng) {
  Signal s = Signal::mono(1.2f);
  GrainCloud rattle;
  rattle.count = 22;
  rattle.to = 0.09f;
  rattle.minHz = 3000;
  rattle.maxHz = 8000;
  rattle.fade = 0.06f;
  rattle.length = 0.2f;
  s.mix(grains(rattle, rng), 0, 0.6f);
  s.mix(metalClick(2200, 0.3f, rng), 0.02f, 0.4f);
  // Both bells strike together at 0.1 s, just after the rattle's grains stop at 0.09 s.
  s.mix(bell(note(27), 1.0f, 3.51f, 2.0f, 0.35f), 0.1f, 0.55f);  // C7
  s.mix(bell(note(31), 0.9f, 3.51f, 1.6f, 0.3f), 0.1f, 0.4f);    // E7
  s.mix(coinRing(rng, 2900, 0.4f), 0.14f, 0.35f);
  return finish(s, 0.18f);
}

// Plays the notes one step apart, each a bell doubled by a quieter pluck. Every note lasts for
// length - at, so they all end together: in purchase the fourth starts at 0.21 s and gets 0.89 s.
// The last start must come before length. The result has no reverb yet, so callers can add layers
// before finish.
Signal arpeggio(const std::vector<int>& notes, float step, float length, Rng& rng) {
  Signal s = Signal::mono(length);
  for (size_t i = 0; i < notes.size(); ++i) {
    float at = step * static_cast<float>(i);
    s.mix(bell(note(notes[i]), length - at, 2.0f, 1.2f, 0.4f), at, 0.6f);
    s.mix(pluck(note(notes[i]), length - at, 0.8f, rng), at, 0.35f);
  }
  return s;
}

Signal purchase(Rng& rng) {
  Signal s = arpeggio({10, 15, 19, 22}, 0.07f, 1.1f, rng);  // G5 C6 E6 G6
  GrainCloud sparkle;
  sparkle.count = 40;
  // The sparkle begins as the third note sounds (0.14 s) and outlasts the run of notes.
  sparkle.from = 0.15f;
  sparkle.to = 0.8f;
  sparkle.minHz = 6000;
  sparkle.maxHz = 11000;
  sparkle.fade = 0.3f;
  sparkle.length = 1.0f;
  s.mix(grains(sparkle, rng), 0, 0.15f);
  return finish(s, 0.25f);
}

Signal levelUp(Rng& rng) {
  // The last note starts at 0.33 s. The held chord below enters at 0.44 s, exactly one more step
  // of 0.11, so it arrives on the beat, and its 1.3 s end at 1.74 s, inside the 1.8 s buffer.
  Signal s = arpeggio({3, 7, 10, 15}, 0.11f, 1.8f, rng);  // C5 E5 G5 C6
  // The chord held under a rising shimmer.
  for (int n : {3, 7, 10, 15, 19})
    s.mix(bell(note(n), 1.3f, 1.0f, 0.6f, 0.5f), 0.44f, 0.25f);
  Glide rise;
  rise.startHz = 800;
  // Two octaves up in half a second, mixed at only 0.08 so that it colours the notes without being
  // heard as a melody.
  rise.endHz = 3200;
  rise.seconds = 0.5f;
  rise.fmRatio = 1.5f;
  rise.fmDepth = 0.8f;
  rise.attack = 0.2f;
  rise.release = 0.15f;
  s.mix(glideTone(rise), 0.0f, 0.08f);
  return finish(s, 0.3f);
}

// The banner: "ready" is a held drum and a low chime, "go" a bright struck chord.
Signal ready(Rng& rng) {
  Signal s = Signal::mono(1.2f);
  // The drum drops from 180 to 95 Hz, and its decay of 0.18 s against 0.12 s in go makes it the
  // longer, heavier stroke.
  s.mix(thump(180, 95, 0.03f, 0.18f, 0.8f), 0, 0.8f);
  NoiseBurst skin;
  skin.length = 0.3f;
  skin.decay = 0.05f;
  skin.cutStart = 3000;
  skin.cutEnd = 800;
  s.mix(noiseBurst(skin, rng), 0, 0.4f);
  s.mix(bell(note(-2), 1.0f, 1.0f, 1.2f, 0.4f), 0.0f, 0.5f);  // G4
  s.mix(bell(note(5), 1.0f, 1.0f, 1.0f, 0.4f), 0.0f, 0.35f);  // D5
  return finish(s, 0.3f);
}

Signal go(Rng& rng) {
  Signal s = Signal::mono(1.4f);
  s.mix(thump(200, 90, 0.02f, 0.12f, 0.6f), 0, 0.9f);
  NoiseBurst snap;
  snap.length = 0.25f;
  snap.decay = 0.03f;
  // The snap sweeps down from 8000 Hz while the whoosh below sweeps up to 6000, so the stroke
  // opens out as it fades.
  snap.cutStart = 8000;
  snap.cutEnd = 2000;
  s.mix(noiseBurst(snap, rng), 0, 0.7f);
  for (int n : {10, 14, 17, 22})  // G5 B5 D6 G6
    s.mix(bell(note(n), 1.2f, 2.0f, 1.5f, 0.45f), 0.0f, 0.3f);
  NoiseBurst whoosh;
  whoosh.length = 0.5f;
  whoosh.attack = 0.02f;
  whoosh.decay = 0.12f;
  whoosh.cutStart = 1500;
  whoosh.cutEnd = 6000;
  whoosh.cutGlide = 0.15f;
  whoosh.mode = FilterMode::Band;
  s.mix(noiseBurst(whoosh, rng), 0.0f, 0.25f);
  return finish(s, 0.3f);
}

}  // namespace

// Buy and UI_BUY are two different sounds, the till and the rising notes with sparkle, so neither
// name can stand in for the other.
void addInterfaceSounds(SoundCatalog& c) {
  c.add("UIClick", uiClick);
  c.add("click_1", toggleClick);
  c.add("UI_SwitchIn", switchIn);
  c.add("Buy", buy);
  c.add("UI_BUY", purchase);
  c.add("LevelUp", levelUp);
  c.add("Coin", coin);
  c.add("Coins", coins);
  c.add("Ready", ready);
  c.add("Go", go);
}

}  // namespace ws::sounds
