#pragma once
// The layers of an ambient loop. Everything is written round a circle: a note or call that
// runs past the end carries on at the start, noise beds are filtered with the end of the loop
// run in first, and every slow swell turns a whole number of times per loop. The last sample
// therefore flows straight into the first.
#include <vector>

#include "Rng.h"
#include "Signal.h"

namespace ws::sounds {

float midiHz(float note);

struct PadStyle {
  float attack = 2.5f, release = 3.5f;
  float cutoff = 1100;   // brightness of the pad
  float detune = 0.006f; // spread of the two saws, as a fraction of the pitch
  float saw = 0.6f;      // saw against sine: 0 is glassy, 1 is reedy
  float level = 0.12f;
};

struct WindStyle {
  float lowHz = 300, highHz = 900;  // the band the gusts sweep through
  float q = 1.2f;
  float level = 0.25f;
  int gustsPerLoop = 5;
};

class LoopBed {
 public:
  LoopBed(float seconds, Rng& rng);
  Signal& signal() { return loop_; }
  float seconds() const { return seconds_; }

  // Chords held one after another round the loop, each for seconds() / chords.size().
  void pad(const std::vector<std::vector<int>>& chords, const PadStyle& style);
  void wind(const WindStyle& style);
  // Birdsong: whistled phrases, trills and warbles from all round, at a distance.
  void birds(int phrases, float level, float pitchScale = 1);
  void crickets(int count, float level);
  // Small waves lapping on a shore.
  void lapping(int waves, float level);
  // Sparse struck notes (chimes or plucks) on the given scale, placed at random.
  void chimes(const std::vector<int>& scale, int count, float level, bool plucked);
  // A distant call, written at `at` seconds.
  void call(const Signal& mono, float at, float level, float pan);

  // The room, the seam-free way, and the final level.
  Signal finish(float reverb, float peak);

 private:
  void writeNote(const Signal& note, float at, float gain, float pan);
  float seconds_;
  Rng& rng_;
  Signal loop_;
};

}  // namespace ws::sounds
