#pragma once
// A float function of time given by keyframes with tangents, evaluated as a cubic Hermite
// spline between neighbouring keys and held at the first and last values outside them.
#include <string>
#include <vector>

#include "platform/anim/Keyframe.h"
#include "platform/core/Files.h"

namespace ws {

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1), leaving and arriving with zero slope.
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
  // The value v from t0 to t1 (and, being clamped, everywhere).
  static AnimationCurve constant(float t0, float t1, float v);

  float evaluate(float time) const;

  // Inserts a key in time order and returns its index.
  int addKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  // Content form: {"keys": [[t, v, inTangent, outTangent], ...]} or [[t, v], ...]. A key given
  // without tangents gets the straight-line slopes to its neighbours. Throws ContentError.
  static AnimationCurve fromJson(const Json& j, const std::string& file, const std::string& pointer);
  Json toJson() const;

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace ws

// Curve fields of components read and write through this codec; it comes with the type so no
// component can be registered without it.
#include "platform/anim/AnimationCurveCodec.h"
