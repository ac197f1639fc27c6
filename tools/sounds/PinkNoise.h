#pragma once
// Noise falling 3 dB an octave (Paul Kellet's filter over white noise): wind, rustle, rumble.
#include "Rng.h"

namespace ws::sounds {

class PinkNoise {
 public:
  explicit PinkNoise(Rng& rng) : rng_(rng) {}
  float next() {
    float w = rng_.noise();
    b0_ = 0.99886f * b0_ + w * 0.0555179f;
    b1_ = 0.99332f * b1_ + w * 0.0750759f;
    b2_ = 0.96900f * b2_ + w * 0.1538520f;
    b3_ = 0.86650f * b3_ + w * 0.3104856f;
    b4_ = 0.55000f * b4_ + w * 0.5329522f;
    b5_ = -0.7616f * b5_ - w * 0.0168980f;
    float out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
    b6_ = w * 0.115926f;
    return out * 0.11f;
  }

 private:
  Rng& rng_;
  float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};

}  // namespace ws::sounds
