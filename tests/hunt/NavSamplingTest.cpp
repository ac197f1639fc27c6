#include <gtest/gtest.h>

#include "HuntWorld.h"
#include "hunt/NavSampling.h"
#include "platform/core/Random.h"

namespace ws::test {
namespace {


// A 20 x 20 ground around the origin; the helpers draw from the engine's random source, which
// a second source with the same seed replays.
class NavTargets : public HuntWorld {
 protected:
  void SetUp() override {
    HuntWorld::SetUp();
    GameObject* ground = engine->createObject("Ground");
    ground->addComponent<NavMeshPlane>()->size = Vec2(20);
    ground->addComponent<NavMeshSource>();
    engine->createObject("Navigation")->addComponent<NavMeshSettings>()->useCache = false;
  }
  void seed(uint64_t s) {
    engine->random().seed(s);
    replay.seed(s);
  }
  Vec3 replayOffset() {
    Vec3 d = replay.insideUnitSphere();
    d.y = 0;
    return d;
  }
  // The candidate `from` + offset x distance, drawn in the helpers' order.
  Vec3 replayCandidate(Vec3 from, float min, float max) {
    Vec3 d = replayOffset();
    return from + d * replay.range(min, max);
  }
  // The nearest mesh point to a candidate on or beside the ground: the mesh ends half an agent's
  // width inside the ground's edge.
  static Vec3 onMesh(Vec3 q) { return Vec3(math::clamp(q.x, -9.5f, 9.5f), 0, math::clamp(q.z, -9.5f, 9.5f)); }
  bool onGround(Vec3 p) const { return std::abs(p.x) <= 10 && std::abs(p.z) <= 10 && std::abs(p.y) < 0.3f; }
  Random replay;
};

TEST_F(NavTargets, PointsAroundAPositionLieOnTheMeshWithinTheirRange) {
  for (uint64_t s = 1; s <= 40; ++s) {
    seed(s);
    Vec3 p = NavSampling::GetNearRandomPositionOnNavmesh(Vec3(2, 0, 1), 6, 3);
    Vec3 q = replayCandidate(Vec3(2, 0, 1), 3, 6);
    EXPECT_TRUE(onGround(p)) << "seed " << s;
    EXPECT_LT(flatDistance(p, q), 0.3f) << "seed " << s;
  }
}

TEST_F(NavTargets, FarFromTheMeshTheFirstTwoStayPutAndTheLimitedOneGivesItsCandidate) {
  const Vec3 far(300, 0, 300);
  for (uint64_t s = 1; s <= 10; ++s) {
    seed(s);
    EXPECT_EQ(NavSampling::GetNearRandomPositionOnNavmesh(far, 5, 2), far);
    replayOffset();
    replay.range(2.0f, 5.0f);
    EXPECT_EQ(NavSampling::GetNearRandomPositionOnNavmesh(far, 5, Vec3(1, 0, 0), 2), far);
    replay.range(2.0f, 5.0f);
    Vec3 got = NavSampling::GetNearRandomPositionOnNavmesh_LimitRadius(far, 5, far, 100, 2);
    Vec3 expected = replayCandidate(far, 2, 5);
    EXPECT_EQ(got, expected) << "seed " << s;
  }
}

TEST_F(NavTargets, AMinimumEqualToTheRangePutsTheCandidateAtThatDistanceTimesTheOffset) {
  const Vec3 far(300, 0, 300);
  for (uint64_t s = 1; s <= 10; ++s) {
    seed(s);
    Vec3 got = NavSampling::GetNearRandomPositionOnNavmesh_LimitRadius(far, 7, far, 100, 7);
    Vec3 d = replayOffset();
    replay.range(7.0f, 7.0f);
    EXPECT_NEAR(glm::length(got - far), 7 * glm::length(d), 1e-4) << "seed " << s;
    EXPECT_EQ(got.y, far.y);
  }
}

TEST_F(NavTargets, ABoltTargetLiesAlongItsDirection) {
  for (uint64_t s = 1; s <= 20; ++s) {
    seed(s);
    Vec3 p = NavSampling::GetNearRandomPositionOnNavmesh(Vec3(-8, 0, 0), 20, Vec3(1, 0, 0), 5);
    float r = replay.range(5.0f, 20.0f);
    // The mesh ends half an agent's width inside the ground's edge.
    EXPECT_NEAR(p.x, std::min(-8 + r, 9.5f), 0.35f) << "seed " << s;
    EXPECT_NEAR(p.z, 0, 0.3f);
  }
}

TEST_F(NavTargets, TheLimitedHelperDrawsAgainAroundTheStartWhenTheFirstDrawStrays) {
  // From (-2, 0, -2) a draw of 4 to 8 units sometimes leaves the 5-unit circle around (-5, 0, -5).
  int redrawn = 0, kept = 0;
  for (uint64_t s = 1; s <= 60; ++s) {
    seed(s);
    Vec3 start(-5, 0, -5), from(-2, 0, -2);
    Vec3 p = NavSampling::GetNearRandomPositionOnNavmesh_LimitRadius(from, 8, start, 5, 4);
    Vec3 q = replayCandidate(from, 4, 8);
    if (flatDistance(q, start) > 5) {
      ++redrawn;
      q = replayCandidate(start, 4, 8);
    } else {
      ++kept;
    }
    EXPECT_TRUE(onGround(p)) << "seed " << s;
    EXPECT_LT(flatDistance(p, onMesh(q)), 0.6f) << "seed " << s;
  }
  EXPECT_GT(redrawn, 0);
  EXPECT_GT(kept, 0);
}

}  // namespace
}  // namespace ws::test
