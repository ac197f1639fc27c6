// One ambient loop per hunting ground and one for the home screen: slow chords under the
// sounds of the place (birds in the forest, wind and crickets on the grassland, a howling wind
// over the snow, dry leaves and crows in autumn, water and a loon on the lake).
#include "AnimalCall.h"
#include "LoopBed.h"
#include "SoundCatalog.h"
#include "Synth.h"

namespace ws::sounds {

namespace {

constexpr float kLoopSeconds = 32;

Signal forest(Rng& rng) {
  LoopBed bed(kLoopSeconds, rng);
  bed.pad({{50, 57, 62, 66, 69}, {47, 54, 62, 66, 69}, {43, 50, 59, 62, 66}, {45, 52, 59, 62, 64}}, PadStyle{});
  bed.wind({250, 600, 0.9f, 0.08f, 3});
  bed.birds(34, 0.055f);
  bed.chimes({62, 66, 69, 74, 76, 78, 81}, 9, 0.05f, true);
  return bed.finish(0.5f, 0.7f);
}

Signal grassland(Rng& rng) {
  LoopBed bed(kLoopSeconds, rng);
  PadStyle pad;
  pad.cutoff = 1400;
  pad.saw = 0.4f;
  bed.pad({{45, 52, 57, 59, 64}, {41, 48, 57, 60, 64}, {48, 55, 60, 62, 64}, {43, 50, 59, 62, 64}}, pad);
  bed.wind({350, 1100, 1.4f, 0.22f, 5});
  bed.crickets(9, 0.025f);
  bed.birds(10, 0.04f, 1.2f);  // a lark or two high up
  return bed.finish(0.45f, 0.7f);
}

Signal snow(Rng& rng) {
  LoopBed bed(kLoopSeconds, rng);
  PadStyle pad;
  pad.cutoff = 800;
  pad.saw = 0.25f;
  pad.attack = 3.5f;
  pad.level = 0.1f;
  bed.pad({{52, 59, 64, 66, 67}, {48, 55, 64, 67, 71}, {45, 52, 60, 64, 71}, {47, 54, 59, 64, 66}}, pad);
  bed.wind({400, 1300, 4.0f, 0.3f, 4});  // narrow and whistling
  bed.wind({150, 400, 0.8f, 0.15f, 3});  // the roar under it
  bed.chimes({76, 79, 83, 86, 88, 91}, 10, 0.05f, false);
  return bed.finish(0.6f, 0.7f);
}

Signal autumn(Rng& rng) {
  LoopBed bed(kLoopSeconds, rng);
  PadStyle pad;
  pad.cutoff = 950;
  bed.pad({{48, 55, 62, 63, 67}, {44, 51, 60, 63, 67}, {51, 58, 62, 67, 70}, {46, 53, 58, 62, 67}}, pad);
  bed.wind({2500, 6000, 0.8f, 0.05f, 6});  // dry leaves stirring
  bed.wind({250, 700, 1.0f, 0.1f, 3});
  bed.birds(10, 0.04f, 0.8f);
  for (float at : {5.0f, 5.45f, 5.9f, 19.0f, 19.5f}) {  // crows far off
    Call caw;
    caw.seconds = 0.3f;
    caw.pitch = {{0, 620}, {0.3f, 700}, {1, 520}};
    caw.from = kAa;
    caw.to = kUh;
    caw.size = 1.5f;
    caw.breath = 0.3f;
    caw.roughness = 0.8f;
    Signal c = renderCall(caw, rng, kMusicRate);
    lowpass(c, 3000);
    bed.call(c, at, 0.05f, at < 10 ? -0.6f : 0.5f);
  }
  bed.chimes({60, 63, 67, 70, 72, 75}, 8, 0.05f, true);
  return bed.finish(0.5f, 0.7f);
}

Signal lake(Rng& rng) {
  LoopBed bed(kLoopSeconds, rng);
  PadStyle pad;
  pad.cutoff = 1000;
  pad.saw = 0.35f;
  bed.pad({{41, 48, 57, 60, 64}, {38, 45, 53, 57, 64}, {46, 53, 57, 62, 65}, {48, 55, 60, 62, 67}}, pad);
  bed.lapping(14, 0.32f);
  bed.wind({200, 500, 0.8f, 0.05f, 2});
  bed.birds(12, 0.03f);
  for (auto [at, pan] : {std::pair{8.0f, -0.5f}, {23.0f, 0.6f}}) {  // a loon across the water
    Glide loon;
    loon.startHz = 620;
    loon.endHz = 930;
    loon.seconds = 1.6f;
    loon.curve = 0.5f;
    loon.attack = 0.15f;
    loon.release = 0.3f;
    loon.vibratoHz = 5;
    loon.vibratoDepth = 0.012f;
    loon.fmRatio = 2;
    loon.fmDepth = 0.3f;
    Signal l = glideTone(loon, kMusicRate);
    lowpass(l, 2500);
    bed.call(l, at, 0.07f, pan);
  }
  return bed.finish(0.55f, 0.7f);
}

// Home: the same calm, with a picked guitar going round the chords.
Signal home(Rng& rng) {
  LoopBed bed(kLoopSeconds, rng);
  std::vector<std::vector<int>> chords = {{43, 50, 55, 59, 62}, {40, 47, 55, 59, 64}, {48, 55, 60, 64, 67},
                                          {50, 57, 62, 66, 69}, {45, 52, 57, 60, 64}, {50, 57, 62, 66, 69}};
  PadStyle pad;
  pad.level = 0.08f;
  pad.cutoff = 900;
  bed.pad(chords, pad);
  const float eighth = 60.0f / 90 / 2;  // 90 beats a minute; 32 s is 12 bars
  const int pattern[] = {0, 2, 3, 4, 3, 2, 1, 2};
  float each = kLoopSeconds / static_cast<float>(chords.size());
  for (size_t c = 0; c < chords.size(); ++c)
    for (int k = 0; k < 16; ++k) {
      int noteIndex = pattern[k % 8];
      float hz = midiHz(static_cast<float>(chords[c][static_cast<size_t>(noteIndex)] + 12));
      Signal p = pluck(hz, 1.6f, 0.3f, rng, kMusicRate);
      lowpass(p, 4000);
      float accent = k % 4 == 0 ? 1.0f : 0.7f;
      bed.call(p, each * static_cast<float>(c) + eighth * static_cast<float>(k), 0.09f * accent,
               -0.3f + 0.6f * static_cast<float>(noteIndex) / 4);
    }
  for (size_t c = 0; c < chords.size(); ++c) {  // a soft bass on each change
    Signal bass = pluck(midiHz(static_cast<float>(chords[c][0] - 12)), 4.0f, 0.2f, rng, kMusicRate);
    lowpass(bass, 900);
    lowpass(bass, 900);
    bed.call(bass, each * static_cast<float>(c), 0.2f, 0);
  }
  bed.birds(8, 0.025f);
  return bed.finish(0.4f, 0.7f);
}

// Steady rain: a broad hiss of many drops with a softer roar under it, and near drops ticking
// on leaves now and then. No chords: it plays under a ground's own music.
Signal rainBed(Rng& rng) {
  LoopBed bed(16, rng);
  bed.wind({1800, 7000, 0.5f, 0.5f, 2});
  bed.wind({2500, 9000, 0.7f, 0.25f, 3});
  bed.wind({200, 700, 0.7f, 0.2f, 1});
  for (int i = 0; i < 220; ++i) {
    Signal tick = Signal::mono(0.02f, kMusicRate);
    for (size_t k = 0; k < tick.samples.size(); ++k)
      tick.samples[k] = rng.noise() * (1.0f - static_cast<float>(k) / static_cast<float>(tick.samples.size()));
    highpass(tick, rng.range(2500, 6000));
    bed.call(tick, rng.range(0, 16), rng.range(0.02f, 0.09f), rng.range(-0.9f, 0.9f));
  }
  return bed.finish(0.3f, 0.6f);
}

}  // namespace

void addAmbientMusic(SoundCatalog& c) {
  c.addLoop("Rain_Bed", rainBed);
  c.addLoop("Music_Scene_1", forest);
  c.addLoop("Music_Scene_2", grassland);
  c.addLoop("Music_Scene_3", snow);
  c.addLoop("Music_Scene_4", autumn);
  c.addLoop("Music_scene_4", lake);
  c.addLoop("Music_Home", home);
}

}  // namespace ws::sounds
