#pragma once
// A sound being made: float samples, interleaved when stereo.
#include <cstddef>
#include <vector>

namespace ws::sounds {

constexpr int kEffectRate = 44100;  // effects and voices: mono
constexpr int kMusicRate = 32000;   // ambient loops: stereo

struct Signal {
  int rate = kEffectRate;
  int channels = 1;
  std::vector<float> samples;

  static Signal mono(float seconds, int rate = kEffectRate);
  static Signal stereo(float seconds, int rate = kMusicRate);
  size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
  float seconds() const { return static_cast<float>(frames()) / static_cast<float>(rate); }
  size_t frameAt(float seconds) const;

  // Adds a mono signal starting at `at` seconds, clipped at the end.
  void mix(const Signal& other, float at, float gain = 1);
  // Adds a mono signal at `at` seconds, wrapping round the end (for loops), panned -1..1.
  void mixWrapped(const Signal& other, float at, float gain = 1, float pan = 0);
  float peak() const;
  void scale(float gain);
  void normalise(float peakLevel);
  // Short fades so a sound starts and ends on silence without a click.
  void fadeEdges(float inSeconds, float outSeconds);
  // Puts `frames` of silence before the sound.
  void leadIn(size_t frames);
  // Trims trailing near-silence, keeping a little tail.
  void trimTail(float threshold, float keepSeconds);
};

}  // namespace ws::sounds
