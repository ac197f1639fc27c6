/*
 * Pins down the results of the number, vector, plane, random and turning helpers, above all at
 * their edges: zero and negative arguments, exact limits and misses. Most checks are plain calls
 * compared with worked values. The random and turning tests need a started engine, because the
 * helpers draw on its random source and its frame time without being handed either. The clamp test
 * also watches the log and the shared logging switch.
 */
#include "util/MathExtension.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "util/LogTools.h"
#include "StartedEngine.h"

namespace ws {
namespace {

void expectVec(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(MathExtension, NumberHelpers) {
  EXPECT_TRUE(MathExtension::IsZero(0.0009f, 1));
  EXPECT_TRUE(MathExtension::IsZero(-0.0009f, 0));
  EXPECT_FALSE(MathExtension::IsZero(0.002f, 1));

  struct IntCase {
    int actual, expected;
  };
  // GetLadder sums 1 to n, so 4 gives 1 + 2 + 3 + 4 = 10, and anything below 1 gives 0. GridNumber
  // drops to a whole multiple of the step towards zero: 7.9 with step 3 gives 6, and -7.9 gives -6
  // rather than -9. The step's sign makes no difference, and a step of 0 gives 0 instead of
  // dividing.
  const IntCase ints[] = {
      {MathExtension::GetLadder(4), 10},         {MathExtension::GetLadder(1), 1},
      {MathExtension::GetLadder(0), 0},          {MathExtension::GetLadder(-3), 0},
      {MathExtension::GridNumber(7.9f, 3), 6},   {MathExtension::GridNumber(-7.9f, 3), -6},
      {MathExtension::GridNumber(5, 0), 0},      {MathExtension::GridNumber(9, 3), 9},
      {MathExtension::GridNumber(7.9f, -3), 6},  {MathExtension::GridNumber(0.5f, 1), 0},
  };
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(ints[i].actual, ints[i].expected) << "case " << i;

  struct FloatCase {
    float actual, expected;
  };
  // GravityNumber pulls a value towards zero without crossing it: 0.5 pulled by 2 stops at 0, and
  // a negative pull changes nothing. NormalizeDegree shifts by whole turns: 725 - 720 = 5 and -725
  // + 1080 = 355. Positive multiples of a turn come out as 360, while 0 and -360 come out as 0, so
  // both ends of the range can occur.
  const FloatCase floats[] = {
      {MathExtension::GravityNumber(0.5f, 2), 0},      {MathExtension::GravityNumber(-3, 1), -2},
      {MathExtension::GravityNumber(3, 1), 2},         {MathExtension::GravityNumber(0, 1), 0},
      {MathExtension::GravityNumber(3, -1), 3},        {MathExtension::GravityNumber(-3, -1), -3},
      {MathExtension::NormalizeDegree(725), 5},        {MathExtension::NormalizeDegree(-30), 330},
      {MathExtension::NormalizeDegree(360), 360},      {MathExtension::NormalizeDegree(720), 360},
      {MathExtension::NormalizeDegree(-360), 0},       {MathExtension::NormalizeDegree(0), 0},
      {MathExtension::NormalizeDegree(-725), 355},     {MathExtension::NormalizeDegree(3600090), 90},
  };
  for (size_t i = 0; i < std::size(floats); ++i) EXPECT_FLOAT_EQ(floats[i].actual, floats[i].expected) << "case " << i;
}

TEST(MathExtension, VectorHelpers) {
  // The vector has length 5, so shortening it to 2 scales it by 2/5 to (1.2, 1.6, 0).
  expectVec(MathExtension::Clamp({3, 4, 0}, 2), {1.2f, 1.6f, 0}, "Clamp shortens");
  expectVec(MathExtension::Clamp({3, 4, 0}, 10), {3, 4, 0}, "Clamp keeps");
  expectVec(MathExtension::Clamp({3, 4, 0}, 5), {3, 4, 0}, "Clamp at the length");
  // The direction runs from the second point to the first with height ignored: (3, 4) over its
  // length 5 gives (0.6, 0.8). Points one above the other have no such direction and give zero.
  expectVec(MathExtension::GetDirectionXOZ({4, 9, 3}, {1, -2, -1}), {0.6f, 0, 0.8f}, "direction on the ground");
  expectVec(MathExtension::GetDirectionXOZ({1, 9, 1}, {1, -2, 1}), {0, 0, 0}, "straight above");
  expectVec(MathExtension::GravityVector({3, -0.5f, 0}, 1), {2, 0, 0}, "gravity per component");
  expectVec(MathExtension::ReflectVectorXOZ({1, 2, 3}), {1, 0, 3}, "XOZ");
  expectVec(MathExtension::ReflectVectorXOY({1, 2, 3}), {1, 2, 0}, "XOY");
  expectVec(MathExtension::ReflectVectorZOY({1, 2, 3}), {0, 2, 3}, "ZOY");
  EXPECT_FLOAT_EQ(MathExtension::GetDistanceXOZ({4, 100, 5}, {1, -7, 1}), 5);
  // The steps lose their fractions first: 3.7 counts as 3 and gives 6, where a step of 3.7 would
  // give 7.4. Likewise 2.2 counts as 2 and gives -6.
  Vec2 grid = MathExtension::GridVector({7.9f, -7.9f}, {3.7f, 2.2f});
  EXPECT_EQ(grid, Vec2(6, -6));

  EXPECT_TRUE(MathExtension::IsVectorAtLeft({0, 0, 1}, {-1, 0, 0}));
  EXPECT_FALSE(MathExtension::IsVectorAtLeft({0, 0, 1}, {1, 0, 0}));

  // The range applies to each axis on its own, limit included: (1, -1, 1) lies about 1.73 away yet
  // is within 1. The XOZ form ignores height, and a negative range excludes even the point itself.
  EXPECT_TRUE(MathExtension::IncludeEuclidDistance({0, 0, 0}, {1, -1, 1}, 1));
  EXPECT_FALSE(MathExtension::IncludeEuclidDistance({0, 0, 0}, {1, -1.5f, 1}, 1));
  EXPECT_TRUE(MathExtension::IncludeEuclidDistanceXOZ({0, 0, 0}, {1, 50, -1}, 1));
  EXPECT_FALSE(MathExtension::IncludeEuclidDistanceXOZ({0, 0, 0}, {0, 0, 0}, -1));
}

TEST(MathExtension, ClampWithANegativeLengthLogsBehindTheSwitch) {
  Log::startCapture();
  auto lines = [] {
    int n = 0;
    for (auto& l : Log::captured()) n += l.find("Math.Clamp - Mag of vector should greater than 0.") != std::string::npos;
    return n;
  };
  // Only the change in the count matters: one more line from the first call, and none from the
  // second with the switch off. The returned vector is zero both times.
  int before = lines();
  expectVec(MathExtension::Clamp({3, 4, 0}, -1), {0, 0, 0}, "negative length");
  EXPECT_EQ(lines(), before + 1);
  LogTools::SetDebugMode(false);
  expectVec(MathExtension::Clamp({3, 4, 0}, -1), {0, 0, 0}, "negative length, logging off");
  LogTools::SetDebugMode(true);
  EXPECT_EQ(lines(), before + 1);
  Log::stopCapture();
}

TEST(MathExtension, LinePlaneIntersection) {
  // The ground plane y = 2 with its normal up.
  Vec3 point{0, 2, 0}, up{0, 1, 0};
  expectVec(MathExtension::LinePlaneIntersection(point, up, {1, 0, 1}, {0, 1, 0}), {1, 2, 1}, "along the normal");
  // The line would meet the plane at (1, 2, 1), but the one-sided form reports a zero vector when
  // the direction runs against the normal. The both-sides form below finds that point.
  expectVec(MathExtension::LinePlaneIntersection(point, up, {1, 5, 1}, {0, -1, 0}), {0, 0, 0}, "against the normal");
  expectVec(MathExtension::LinePlaneIntersection(point, up, {1, 5, 1}, {1, 0, 0}), {0, 0, 0}, "parallel");
  expectVec(MathExtension::LinePlaneIntersectionBothSide(point, up, {1, 5, 1}, {0, -1, 0}), {1, 2, 1},
            "both sides");
  expectVec(MathExtension::LinePlaneIntersectionBothSide(point, up, {1, 5, 1}, {1, 0, 0}), {0, 0, 0},
            "both sides, parallel");
  // A true meeting at the origin reads as a miss and tries the other side, which misses too.
  expectVec(MathExtension::LinePlaneIntersectionBothSide({0, 0, 0}, up, {0, -3, 0}, {0, 1, 0}), {0, 0, 0},
            "meets at the origin");
}

TEST(MathExtension, GenerateRandomIntGivesAtMostNineDigitsBelowNine) {
  StartedEngine engine;
  engine.random().seed(7);
  for (int i = 0; i < 200; ++i) {
    int n = MathExtension::GenerateRandomInt(12);
    std::string digits = std::to_string(n);
    // Leading zeros vanish in the number, so the text may be shorter than nine digits, but never
    // longer.
    EXPECT_LE(digits.size(), 9u);
    EXPECT_EQ(digits.find('9'), std::string::npos) << n;
    EXPECT_GE(n, 0);
  }
  // No digit exceeds 8, so three digits reach 888 at most.
  EXPECT_LT(MathExtension::GenerateRandomInt(3), 889);
  EXPECT_EQ(MathExtension::GenerateRandomInt(0), 0);
  EXPECT_EQ(MathExtension::GenerateRandomInt(-2), 0);
  // Seeded: the same numbers again.
  engine.random().seed(11);
  int a = MathExtension::GenerateRandomInt(6);
  engine.random().seed(11);
  EXPECT_EQ(MathExtension::GenerateRandomInt(6), a);
}

class Turning : public testing::Test {
 protected:
  StartedEngine engine;
  // Bound to an object made by the engine, so it must stay declared after it: members are
  // initialised in declaration order.
  Transform& self = engine.createObject("Hunter")->transform();
  void frame() { engine.step(0.1f); }
  float yaw() const { return math::eulerAngles(self.rotation()).y; }
};

TEST_F(Turning, AboutItsOwnUpAxisAtTheGivenSpeed) {
  // The helpers take no time argument, so a step has to run first to give them a frame time of 0.1
  // s.
  frame();
  MathExtension::RotateXOZByAngleSpeed(self, Vec3(10, 3, 0), 90);  // to the right: 9 degrees a frame
  EXPECT_NEAR(yaw(), 9, 1e-3f);
  // The turn starts from the 9 degrees left by the call before, and 9 to the left brings it back
  // to 0.
  MathExtension::RotateXOZByAngleSpeed(self, Vec3(-10, 0, 0.1f), 90);  // far to the left
  EXPECT_NEAR(yaw(), 0, 1e-3f);
  // Within half a degree: no turn.
  self.setRotation(math::euler(0, 0, 0));
  MathExtension::RotateXOZByAngleSpeed(self, Vec3(0.001f, 0, 10), 90);
  EXPECT_NEAR(yaw(), 0, 1e-4f);
}

TEST_F(Turning, AboutTheWorldUpAxisSmoothed) {
  frame();
  MathExtension::RotateByAngleSpeed(self, Vec3(10, 0, 0), 360);  // factor 1: the whole step
  EXPECT_NEAR(yaw(), 36, 1e-2f);
  self.setRotation(math::euler(0, 0, 0));
  // Taken at 360, the speed gives 36 degrees to the left, which reads as 360 - 36 = 324.
  MathExtension::RotateByAngleSpeed(self, Vec3(-10, 0, 0), 720);  // clamped to 360
  EXPECT_NEAR(yaw(), 324, 1e-2f);
  self.setRotation(math::euler(0, 0, 0));
  // The step is 180 * 0.1 = 18 degrees, and the smoothing factor of 180 / 360 halves it.
  MathExtension::RotateByAngleSpeed(self, Vec3(10, 0, 0), 180);  // 18 degrees, halfway: about 9
  EXPECT_NEAR(yaw(), 9, 0.1f);
  self.setRotation(math::euler(0, 0, 0));
  MathExtension::RotateByAngleSpeed(self, Vec3(10, 0, 0), 0);
  EXPECT_NEAR(yaw(), 0, 1e-4f);
}

}  // namespace
}  // namespace ws
