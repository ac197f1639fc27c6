#pragma once
// The last stage of a recorded mix: holds every sample under a ceiling just below full scale,
// so a loud moment (a shot over the music and the animals) is turned down for an instant rather
// than flattened against the 16-bit rail. Below the ceiling the mix passes untouched.
//
// It looks a little ahead: the gain is already down when a peak arrives and comes back up
// smoothly after it. Frames come out in step with the frames put in, none added or lost;
// finish() lets out the last few it looks ahead by.
#include <cstdint>
#include <span>
#include <vector>

namespace ws {

class PeakLimiter {
 public:
  static constexpr float kCeiling = 0.99f;

  PeakLimiter(int channels, int rate);

  // Takes interleaved float frames (full scale is 1) and appends to `out` the 16-bit frames
  // that are ready.
  void process(std::span<const float> frames, std::vector<int16_t>& out);
  // Appends the frames still held back.
  void finish(std::vector<int16_t>& out);

 private:
  void push(const float* frame, std::vector<int16_t>& out);
  void emit(size_t slot, float gain, std::vector<int16_t>& out) const;

  int channels_;
  size_t lookahead_;          // frames
  double release_;            // how far the gain climbs back towards 1 each frame
  std::vector<float> held_;    // the last `lookahead_` frames put in, interleaved
  std::vector<float> needed_;  // the gain each of them needs to stay under the ceiling
  std::vector<double> planned_;  // the gain planned for each of the last `lookahead_` frames
  double plannedSum_ = 0;
  size_t turnedDown_ = 0;     // planned gains below 1
  double recovering_ = 1;
  size_t next_ = 0;           // ring slot of the next frame put in
  uint64_t count_ = 0;        // frames put in
};

}  // namespace ws
