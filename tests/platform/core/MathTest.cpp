/*
 * Pins down the conventions of the math helpers: angles in degrees, +z as forward, +y as up, and a
 * left-handed world. Rotations are mostly checked by turning a basis vector and comparing the
 * result, since a quaternion and its negative are the same rotation. The scalar helpers are
 * checked at the points where they wrap or clamp.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace ws {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerTurnsTheWayOurWorldDoes) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
  };
  // Left-handed: yaw +90 looks right, pitch +90 looks down.
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}},
      {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},
      {{0, 180, 0}, {0, 0, -1}},
      {{45, 90, 0}, {0.7071f, -0.7071f, 0}},
  };
  // For {45, 90, 0} pitch comes first and tips forward to (0, -0.7071, 0.7071), then yaw carries
  // the z part over to x, giving (0.7071, -0.7071, 0). The other order would give a different
  // vector.
  for (const Case& c : cases) expectNear(math::euler(c.euler) * Vec3(0, 0, 1), c.forward);
  // Roll is applied first: z 90 then yaw 90 puts the right vector straight up... then yaw keeps it up.
  expectNear(math::euler(0, 90, 90) * Vec3(1, 0, 0), {0, 1, 0});
}

TEST(Math, EulerRoundTripsIntoZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {350, 10, 5}, {80, 270, 0}, {0, 0, 359}};
  for (Vec3 e : cases) expectNear(math::eulerAngles(math::euler(e)), e, 2e-2f);
  // Negative angles come back as their equals in 0 to 360: -10 as 350 and -20 as 340.
  Vec3 neg = math::eulerAngles(math::euler(-10, -20, 0));
  expectNear(neg, {350, 340, 0}, 2e-2f);
}

TEST(Math, LookRotationPointsForwardAndKeepsUp) {
  Quat q = math::lookRotation({1, 0, 1}, {0, 1, 0});
  expectNear(q * Vec3(0, 0, 1), glm::normalize(Vec3(1, 0, 1)));
  expectNear(q * Vec3(0, 1, 0), {0, 1, 0});
  expectNear(math::eulerAngles(q), {0, 45, 0});
  // Looking straight up, only the forward direction is checked, not the roll about it.
  expectNear(math::lookRotation({0, 1, 0}) * Vec3(0, 0, 1), {0, 1, 0});
}

TEST(Math, SmoothDampReachesWithoutOvershoot) {
  float v = 0, x = 0;
  for (int i = 0; i < 200; ++i) {
    // The same v goes into each call, so the speed carries over from step to step. 200 steps of
    // 0.02 s make 4 s, over thirteen times the smoothing time of 0.3 s.
    x = math::smoothDamp(x, 10, v, 0.3f, 1000, 0.02f);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10, 1e-2f);
  // The speed limit caps the change per second.
  float v2 = 0;
  float y = math::smoothDamp(0, 100, v2, 0.1f, 5, 0.1f);
  // A limit of 5 per second over 0.1 s allows a move of 0.5, however far away the target is.
  EXPECT_LE(y, 0.5f + 1e-3f);
}

TEST(Math, AnglesAndRotateTowards) {
  EXPECT_NEAR(math::angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90, 1e-4f);
  EXPECT_NEAR(math::angle(Vec3(1, 0, 0), Vec3(-1, 0, 0)), 180, 1e-3f);
  EXPECT_NEAR(math::signedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-4f);
  EXPECT_NEAR(math::signedAngle({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90, 1e-4f);
  // Quat takes w first, so (1, 0, 0, 0) is no rotation. The result must stop 30 degrees into the
  // 90 degree turn.
  Quat q = math::rotateTowards(Quat(1, 0, 0, 0), math::euler(0, 90, 0), 30);
  EXPECT_NEAR(math::angle(Quat(1, 0, 0, 0), q), 30, 1e-2f);
  // The short way round across 0: 20 forward, not 340 back.
  EXPECT_NEAR(math::deltaAngle(350, 10), 20, 1e-4f);
  EXPECT_NEAR(math::repeat(-1, 360), 359, 1e-4f);
  EXPECT_NEAR(math::inverseLerp(10, 20, 15), 0.5f, 1e-6f);
  // The fraction is clamped to 1, so 2 gives the end value and not 20.
  EXPECT_NEAR(math::lerp(0, 10, 2), 10, 1e-6f);
  EXPECT_NEAR(math::moveTowards(0, 10, 3), 3, 1e-6f);
  expectNear(math::projectOnPlane({1, 1, 0}, {0, 1, 0}), {1, 0, 0});
}

}  // namespace
}  // namespace ws
