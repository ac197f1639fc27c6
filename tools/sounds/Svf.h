#pragma once
// A state-variable filter (trapezoidal, stays stable while its cutoff sweeps): low, band and
// high pass from one state, for sweeping noise into shots, wind and formants.
#include <algorithm>
#include <cmath>

namespace ws::sounds {

class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  void set(float cutoffHz, float q, float rate) {
    cutoffHz = std::clamp(cutoffHz, 10.0f, rate * 0.49f);
    g_ = std::tan(3.14159265f * cutoffHz / rate);
    k_ = 1.0f / std::max(q, 0.05f);
    a1_ = 1 / (1 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
  }
  Out process(float x) {
    float v3 = x - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
  }
  float low(float x) { return process(x).low; }
  float band(float x) { return process(x).band; }
  float high(float x) { return process(x).high; }

 private:
  float g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

}  // namespace ws::sounds
