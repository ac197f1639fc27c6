#pragma once
// The clocks of one engine instance. Game time follows the time scale; unscaled time does not.
#include <cstdint>

namespace ws {

class Time {
 public:
  static constexpr float kMaxRealDelta = 1.0f / 3.0f;
  static constexpr float kFixedDelta = 0.02f;

  // Advances the clocks by one frame of `realDelta` seconds (capped).
  void advance(float realDelta);
  // Consumes game time for one physics step if enough has accumulated.
  bool takeFixedStep();
  // Forgets game time that could not be stepped (more than the steps allowed in one frame).
  void dropFixedBacklog() { fixedAccumulator_ = 0; }

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float time() const { return time_; }
  float unscaledTime() const { return unscaledTime_; }
  float realtimeSinceStartup() const { return unscaledTime_; }
  float fixedDeltaTime() const { return kFixedDelta; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  int64_t frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float time_ = 0;
  float unscaledTime_ = 0;
  float timeScale_ = 1;
  float fixedAccumulator_ = 0;
  int64_t frameCount_ = 0;
  int targetFrameRate_ = -1;
};

}  // namespace ws
