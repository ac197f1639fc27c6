#pragma once
// A small stereo room (Schroeder–Moorer: eight damped combs, four all-passes a side): the
// outdoor tail of shots and the space around the ambient loops.
#include <vector>

#include "Signal.h"

namespace ws::sounds {

class Reverb {
 public:
  // `room` 0..1 sets the tail length, `damping` 0..1 how fast the highs die.
  Reverb(int rate, float room, float damping);
  void process(float inLeft, float inRight, float& outLeft, float& outRight);

  // Mixes the room into a signal; `wet` is the level of the tail.
  static void apply(Signal& s, float wet, float room, float damping);
  // The same for a loop: the room runs round twice and keeps the second pass, so the tail of
  // the end rings on over the start and the seam cannot be heard.
  static void applyLooped(Signal& s, float wet, float room, float damping);

 private:
  struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0;
    float run(float x, float feedback, float damp);
  };
  struct AllPass {
    std::vector<float> line;
    size_t at = 0;
    float run(float x);
  };
  std::vector<Comb> combs_[2];
  std::vector<AllPass> allPasses_[2];
  float feedback_;
  float damp_;
};

}  // namespace ws::sounds
