#pragma once
// Lets components have curve fields in content files:
//   "PositionCurve": {"keys": [[0, -1, 0, 2], [1, 1, 2, 0]]}   or   [[0, 0], [0.5, 1], [1, 0]]
#include "platform/anim/AnimationCurve.h"
#include "platform/scene/FieldCodec.h"

namespace ws {

template <>
struct FieldCodec<AnimationCurve> {
  static void read(const Json& j, AnimationCurve& out, LoadContext& c, const std::string& p) {
    out = AnimationCurve::fromJson(j, c.file, p);
  }
  static Json write(const AnimationCurve& curve) { return curve.toJson(); }
  static void copy(const AnimationCurve& from, AnimationCurve& to, const CloneContext&) { to = from; }
};

}  // namespace ws
