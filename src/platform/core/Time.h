#pragma once
// The clocks of one engine instance. Game time follows the time scale; unscaled time does not.
// The clocks add up in doubles: a float clock hours into a session steps in whole milliseconds
// and no longer tells one frame from the next. The float readings are for the game's own
// short spans; anything inside the engine that keeps a deadline or a start time reads the
// doubles.
#include <cstdint>

namespace ws {

class Time {
 public:
  static constexpr float kMaxRealDelta = 1.0f / 3.0f;
  static constexpr float kFixedDelta = 0.02f;

  // Advances the clocks by one frame of `realDelta` seconds (capped).
  void advance(double realDelta);
  // Consumes game time for one physics step if enough has accumulated.
  bool takeFixedStep();
  // Forgets game time that could not be stepped (more than the steps allowed in one frame).
  void dropFixedBacklog() { fixedAccumulator_ = 0; }

  float deltaTime() const { return static_cast<float>(deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float time() const { return static_cast<float>(time_); }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float realtimeSinceStartup() const { return unscaledTime(); }
  // Seconds since the engine started, game and unscaled, at full precision.
  double timeAsDouble() const { return time_; }
  double unscaledTimeAsDouble() const { return unscaledTime_; }
  float fixedDeltaTime() const { return kFixedDelta; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  int64_t frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  float timeScale_ = 1;
  double fixedAccumulator_ = 0;
  int64_t frameCount_ = 0;
  int targetFrameRate_ = -1;
};

}  // namespace ws
