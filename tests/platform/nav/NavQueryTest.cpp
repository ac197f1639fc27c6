/*
 * Asks the navigation system for nearest points, random points and paths on the hills, without any
 * agents. Answers come as optionals: an empty one means there is nothing to return, while a path
 * that cannot reach its target is still returned, marked incomplete and ending at the nearest
 * reachable point. Some tests change the world first, with a rock, an island or the settings
 * switched off, and expect the following queries to reflect it.
 */
#include <gtest/gtest.h>

#include "NavWorld.h"

namespace ws::test {
namespace {

using NavQuery = NavWorld;

TEST_F(NavQuery, SamplingFindsTheNearestPointWithinRangeAndNothingBeyond) {
  struct Case {
    const char* what;
    Vec3 point;
    float maxDistance;
    bool found;
  };
  // The first hill is about 2.5 high, so from y = 10 the ground is some 7.5 away and within reach
  // of 10. From y = 50 even the highest hill, about 3, is far out of reach.
  const Case cases[] = {
      {"above a hill top", {12, 10, 12}, 10, true},
      {"just above the ground", {20, terrain.height(20, 20) + 0.5f, 20}, 1, true},
      {"on the highest hill top, a short reach", {28, terrain.height(28, 20), 20}, 0.3f, true},
      {"five units off the west edge, short reach", {-5, 0, 20}, 2, false},
      {"five units off the west edge, long reach", {-5, 0, 20}, 8, true},
      {"high in the air", {20, 50, 20}, 10, false},
      {"a negative reach", {20, terrain.height(20, 20), 20}, -1, false},
  };
  for (const Case& c : cases) {
    std::optional<Vec3> hit = nav.samplePosition(c.point, c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.found) << c.what;
    // An expected miss has no point to measure, so the case ends here.
    if (!hit) continue;
    EXPECT_LE(glm::distance(*hit, c.point), c.maxDistance) << c.what;
    // Voxel tops sit up to about a voxel above sloping ground.
    EXPECT_NEAR(hit->y, terrain.height(hit->x, hit->z), 0.5f) << c.what << ": the point lies on the ground";
  }
  // Off the edge, the nearest point is on the edge straight across.
  std::optional<Vec3> edge = nav.samplePosition({-5, 0, 20}, 8);
  ASSERT_TRUE(edge);
  EXPECT_NEAR(edge->z, 20, 0.5f);
  EXPECT_LT(edge->x, 1.5f);
}

TEST_F(NavQuery, NoMeshMeansNoAnswers) {
  // Switching off the object that holds the settings takes the mesh away; the queries must then
  // come back empty and not fail.
  settings->gameObject().setActive(false);
  EXPECT_FALSE(nav.samplePosition({20, 0, 20}, 5));
  EXPECT_FALSE(nav.nearestPoint({20, 0, 20}));
  EXPECT_FALSE(nav.randomPointAround({20, 0, 20}, 5));
  EXPECT_FALSE(nav.findPath({5, 0, 5}, {30, 0, 30}));
}

TEST_F(NavQuery, AnObstacleIsCarvedOutAndPathsGoAroundIt) {
  const Vec3 from = ground(12, 32), to = ground(30, 32);
  // Measured before the rock is added, as the length to compare the detour with.
  const float straight = nav.findPath(from, to)->length();
  // Three units wide and eight deep around (21, 32): it covers x from 19.5 to 22.5 and z from 28
  // to 36, right across the direct route.
  addRock({21, terrain.height(21, 32), 32}, {3, 4, 8});
  EXPECT_FALSE(nav.samplePosition(ground(21, 32), 1)) << "nothing to stand on inside the rock";
  EXPECT_TRUE(nav.samplePosition(ground(24.5f, 32), 1)) << "ground beside the rock stays";
  std::optional<NavPath> around = nav.findPath(from, to);
  ASSERT_TRUE(around);
  EXPECT_TRUE(around->complete);
  // The loop below looks at the corners only, and a straight line through the rock has none inside
  // it; the extra length is what rules that out.
  EXPECT_GT(around->length(), straight + 0.5f);
  for (Vec3 c : around->corners) EXPECT_FALSE(c.x > 19.5f && c.x < 22.5f && std::abs(c.z - 32) < 4) << "a turn inside the rock";
}

TEST_F(NavQuery, PathsEndAtTheTargetOrTheNearestReachablePoint) {
  std::optional<NavPath> path = nav.findPath(ground(5, 5), ground(35, 35));
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->complete);
  EXPECT_LT(glm::distance(path->corners.front(), ground(5, 5)), 0.5f);
  EXPECT_LT(glm::distance(path->corners.back(), ground(35, 35)), 0.5f);
  // No path can be shorter than the straight line between its ends; the 0.01 is for rounding.
  EXPECT_GE(path->length(), glm::distance(ground(5, 5), ground(35, 35)) - 0.01f);

  addIsland({55, 0, 20}, {8, 8});
  std::optional<NavPath> toIsland = nav.findPath(ground(5, 20), {55, 0, 20});
  ASSERT_TRUE(toIsland);
  // The island is not connected to the ground, so a path is returned but does not claim to arrive.
  EXPECT_FALSE(toIsland->complete);
  EXPECT_GT(toIsland->corners.back().x, 38) << "it ends at the shore facing the island";
  EXPECT_NEAR(toIsland->corners.back().z, 20, 1.5f);
}

TEST_F(NavQuery, RandomPointsLieOnTheMeshWithinTheRadius) {
  // A fixed seed makes the points the same in each run, so the spread check below cannot fail by
  // chance.
  engine.random().seed(7);
  const Vec3 center = ground(20, 20);
  float farthest = 0;
  for (int i = 0; i < 60; ++i) {
    std::optional<Vec3> p = nav.randomPointAround(center, 6);
    ASSERT_TRUE(p);
    // The radius is measured on the ground plane; a height difference on a hill does not count.
    EXPECT_LE(flatDistance(*p, center), 6.0f);
    EXPECT_TRUE(nav.samplePosition(*p, 0.05f)) << "on the mesh";
    farthest = std::max(farthest, flatDistance(*p, center));
  }
  EXPECT_GT(farthest, 3) << "spread over the circle, not stuck at its centre";
  EXPECT_FALSE(nav.randomPointAround({200, 0, 200}, 6)) << "no mesh near";
}

TEST_F(NavQuery, TheNearestPointIsFoundHoweverFarAway) {
  struct Case {
    Vec3 point;
    Vec3 expected;
  };
  // The first two targets lie straight across the east edge, at very different distances, and must
  // give the same point. The third lies beyond a corner, so both coordinates move to the mesh
  // border.
  const Case cases[] = {
      {{300, 5, 20}, {39.2f, 0, 20}},
      {{1e7f, 0, 20}, {39.2f, 0, 20}},
      {{-3, 0, -4}, {0.8f, 0, 0.8f}},
  };
  for (const Case& c : cases) {
    std::optional<Vec3> p = nav.nearestPoint(c.point);
    ASSERT_TRUE(p) << c.point.x;
    EXPECT_LT(flatDistance(*p, c.expected), 1) << c.point.x << ", " << c.point.y << ", " << c.point.z;
  }
}

TEST_F(NavQuery, FarPointsAndHugeReachesAnswerWithoutSearchingEmptySpace) {
  EXPECT_FALSE(nav.samplePosition({1e12f, 0, 0}, 1));
  // The reach is huge but the gap is five times larger, so the answer is still no.
  EXPECT_FALSE(nav.samplePosition({5e5f, 0, 20}, 1e5f));
  // A huge reach must not make the result coarser: for a point on the ground the nearest one is
  // still right there.
  std::optional<Vec3> inside = nav.samplePosition(ground(20, 20), 1e6f);
  ASSERT_TRUE(inside);
  EXPECT_LT(glm::distance(*inside, ground(20, 20)), 0.5f);
  std::optional<Vec3> edge = nav.samplePosition({500, 0, 20}, 1e3f);
  ASSERT_TRUE(edge);
  EXPECT_GT(edge->x, 38);
  EXPECT_TRUE(nav.randomPointAround(ground(20, 20), 1e6f));
  std::optional<Vec3> below = nav.nearestPoint({20, -5e6f, 20});
  ASSERT_TRUE(below);
  EXPECT_LT(below->y, 0.3f) << "from deep below, the nearest ground is low ground";
  // A coordinate that is not a number gets an empty answer like any other miss.
  EXPECT_FALSE(nav.samplePosition({NAN, 0, 0}, 5));
}

}  // namespace
}  // namespace ws::test
