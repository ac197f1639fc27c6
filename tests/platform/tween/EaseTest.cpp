/*
 * Tests the easing curves by single points worked out by hand, by rules that hold for groups of
 * curves, and by reading their names back. The points tie down the shape of a curve, while the
 * group rules catch a wrong end or an Out curve that does not match its In curve.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/Ease.h"

namespace ws {
namespace {

struct EasePoint {
  Ease ease;
  float t;
  float expected;  // worked out by hand from the curve's closed form
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside EasePoint;
// without it a failing case would be printed as raw bytes.
void PrintTo(const EasePoint& p, std::ostream* os) { *os << easeName(p.ease) << "(" << p.t << ")"; }

class EaseCurve : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseCurve, MatchesItsClosedForm) {
  const EasePoint& p = GetParam();
  EXPECT_NEAR(evaluateEase(p.ease, p.t), p.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, EaseCurve,
    ::testing::Values(
        EasePoint{Ease::Linear, 0.25f, 0.25f}, EasePoint{Ease::Linear, 0.7f, 0.7f},
        EasePoint{Ease::InSine, 0.5f, 0.29289322f},     // 1 - cos(pi/4)
        EasePoint{Ease::OutSine, 0.5f, 0.70710678f},    // sin(pi/4)
        EasePoint{Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
        EasePoint{Ease::InQuad, 0.25f, 0.0625f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
        EasePoint{Ease::OutQuad, 0.25f, 0.4375f}, EasePoint{Ease::OutQuad, 0.5f, 0.75f},
        EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
        EasePoint{Ease::InCubic, 0.5f, 0.125f}, EasePoint{Ease::InCubic, 0.2f, 0.008f},
        EasePoint{Ease::OutCubic, 0.5f, 0.875f},
        EasePoint{Ease::InOutCubic, 0.25f, 0.0625f}, EasePoint{Ease::InOutCubic, 0.75f, 0.9375f},
        EasePoint{Ease::InQuart, 0.5f, 0.0625f}, EasePoint{Ease::OutQuart, 0.5f, 0.9375f},
        EasePoint{Ease::InOutQuart, 0.25f, 0.03125f}, EasePoint{Ease::InOutQuart, 0.75f, 0.96875f},
        EasePoint{Ease::InQuint, 0.5f, 0.03125f}, EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
        EasePoint{Ease::InOutQuint, 0.25f, 0.015625f},
        EasePoint{Ease::InExpo, 0.5f, 0.03125f}, EasePoint{Ease::OutExpo, 0.5f, 0.96875f},
        EasePoint{Ease::InOutExpo, 0.25f, 0.015625f},
        EasePoint{Ease::InCirc, 0.5f, 0.1339746f},      // 1 - sqrt(3/4)
        EasePoint{Ease::OutCirc, 0.5f, 0.8660254f},     // sqrt(3/4)
        EasePoint{Ease::InOutCirc, 0.25f, 0.0669873f},
        EasePoint{Ease::InBack, 0.5f, -0.0876975f},     // dips below the start
        EasePoint{Ease::OutBack, 0.5f, 1.0876975f},     // overshoots the end
        EasePoint{Ease::OutBack, 0.8f, 1.0464506f},
        EasePoint{Ease::InOutBack, 0.25f, -0.0996818f},
        EasePoint{Ease::OutBounce, 0.25f, 0.47265625f}, EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
        EasePoint{Ease::OutBounce, 0.9f, 0.988125f},
        EasePoint{Ease::InBounce, 0.5f, 0.234375f}, EasePoint{Ease::InOutBounce, 0.25f, 0.1171875f},
        EasePoint{Ease::InElastic, 0.5f, -0.015625f}, EasePoint{Ease::OutElastic, 0.5f, 1.015625f},
        EasePoint{Ease::InOutElastic, 0.25f, 0.0119694f},
        // Outside [0, 1] the fraction is clamped.
        EasePoint{Ease::InQuad, -0.5f, 0.0f}, EasePoint{Ease::OutBack, 1.5f, 1.0f}));

TEST(EaseCurves, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(std::string(easeName(e)));
    // Exponential curves need care at the ends: 2^(10 * (t - 1)) is about 0.00098 at 0, far above
    // this tolerance.
    EXPECT_NEAR(evaluateEase(e, 0), 0, 1e-6f);
    EXPECT_NEAR(evaluateEase(e, 1), 1, 1e-6f);
  }
}

TEST(EaseCurves, OutCurvesMirrorTheirInCurves) {
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
      {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
      {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},   {Ease::InBounce, Ease::OutBounce},
      {Ease::InElastic, Ease::OutElastic}};
  for (auto [in, out] : pairs)
    for (float t : {0.1f, 0.3f, 0.5f, 0.85f}) {
      SCOPED_TRACE(std::string(easeName(out)) + " at " + std::to_string(t));
      // Turning the In curve by half a turn gives the Out curve: at 0.3 OutQuad is 1 - 0.7^2 =
      // 0.51. InOut curves have no partner and are left out.
      EXPECT_NEAR(evaluateEase(out, t), 1 - evaluateEase(in, 1 - t), 1e-5f);
    }
}

TEST(EaseCurves, NamesReadBackAndUnknownNamesAreRefused) {
  // Also shows that no two curves share a name, since one of them would then read back as the
  // other.
  for (Ease e : kAllEases) EXPECT_EQ(easeFromName(easeName(e)), e);
  EXPECT_FALSE(easeFromName("OutQuadratic").has_value());
  EXPECT_FALSE(easeFromName("outquad").has_value());
}

}  // namespace
}  // namespace ws
