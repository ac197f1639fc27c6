/*
 * Asks the physics system for overlaps, sweeps and rays against shapes placed by the fixture,
 * whose ground has its top at y = 0. Most tests query straight after adding or changing a collider
 * without running a frame, so queries have to see such changes at once. Layer masks and trigger
 * settings narrow down what may be found. The NonAlloc calls fill a buffer owned by the caller and
 * return how many entries they wrote, so only that many may be read.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "PhysicsFixture.h"

namespace ws::test {
namespace {

using ShapeQueries = PhysicsTest;

// Matches on the name of the object that owns the collider, so one collider of several on an
// object is enough.
bool contains(const std::vector<Collider*>& found, const std::string& name) {
  return std::any_of(found.begin(), found.end(), [&](Collider* c) { return c->gameObject().name() == name; });
}

TEST_F(ShapeQueries, OverlapSphereFindsWhatIsWithinTheRadiusOnly) {
  // Balls of radius 0.5 whose centres are 2, 4 and 6 from the blast at (0, 5, 0).
  ball("Close", {2, 5, 0}, 0.5f, 8);
  ball("Edge", {0, 5, 4}, 0.5f, 8);
  ball("Away", {-6, 5, 0}, 0.5f, 8);
  // Distance counts to the surface of a ball, not to its centre. The nearest points are 1.5, 3.5
  // and 5.5 away, so a radius of 4 takes in the first two.
  auto found = physics.overlapSphere({0, 5, 0}, 4, layerBit(8));
  EXPECT_EQ(found.size(), 2u);
  EXPECT_TRUE(contains(found, "Close"));
  EXPECT_TRUE(contains(found, "Edge")) << "touching the edge counts";
  EXPECT_FALSE(contains(found, "Away"));
  EXPECT_TRUE(physics.overlapSphere({0, 5, 0}, 4, layerBit(3)).empty());
  // 3.4 falls just short of the 3.5 to the second ball. No mask is given here, but the ground is 5
  // below and stays out of reach.
  EXPECT_EQ(physics.overlapSphere({0, 5, 0}, 3.4f).size(), 1u);
  // A ball of radius 0.5 centred at 0.2 dips 0.3 below the top of the ground.
  EXPECT_TRUE(contains(physics.overlapSphere({0, 0.2f, 0}, 0.5f), "Ground")) << "big static shapes count too";
}

TEST_F(ShapeQueries, OverlapSphereListsEachPartOfABodyOnceAndCanSkipTriggers) {
  GameObject* boar = object("Boar", {0, 3, 0});
  boar->addComponent<Rigidbody>()->useGravity = false;
  boar->addComponent<BoxCollider>();
  // The child has a collider but no Rigidbody of its own, so its sphere becomes a second part of
  // the parent's body.
  GameObject* snout = engine.createObject("Snout", &boar->transform());
  snout->transform().setLocalPosition({0, 0, 0.8f});
  snout->addComponent<SphereCollider>()->radius = 0.3f;
  BoxCollider* smell = box("Smell", {0, 3, 1}, Vec3(1));
  smell->isTrigger = true;

  auto all = physics.overlapSphere({0, 3, 0.5f}, 1);
  // The count is per collider: two on one body, plus the trigger, which has no body at all.
  EXPECT_EQ(all.size(), 3u);
  EXPECT_TRUE(contains(all, "Boar") && contains(all, "Snout") && contains(all, "Smell"));
  auto solid = physics.overlapSphere({0, 3, 0.5f}, 1, kAllLayers, QueryTriggerInteraction::Ignore);
  EXPECT_EQ(solid.size(), 2u);
  EXPECT_FALSE(contains(solid, "Smell"));

  std::array<Collider*, 2> buffer{};
  // Three colliders match but two fit. Which two are written is left open.
  EXPECT_EQ(physics.overlapSphereNonAlloc({0, 3, 0.5f}, 1, buffer), 2) << "no more than the buffer holds";
}

TEST_F(ShapeQueries, ASphereCastDownLandsOnTheGroundAtTheRightHeight) {
  auto hit = physics.sphereCast({1, 5, 1}, 0.5f, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ground);
  // The ball starts with its centre at 5 and stops with it at 0.5, so it travels 4.5. The hit
  // point lies on the ground, not at the ball's centre.
  EXPECT_NEAR(hit->distance, 4.5f, 0.01f);
  EXPECT_NEAR(hit->point.y, 0, 0.01f);
  EXPECT_NEAR(hit->point.x, 1, 0.01f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
  // A reach of 4.4 ends 0.1 before contact.
  EXPECT_FALSE(physics.sphereCast({1, 5, 1}, 0.5f, {0, -1, 0}, 4.4f));
  EXPECT_FALSE(physics.sphereCast({1, 5, 1}, 0.5f, {0, -1, 0}, 10, layerBit(8)));
}

TEST_F(ShapeQueries, ASphereCastTouchesWhatARayThroughItsCentreMisses) {
  // The post covers x from 0.6 to 0.8. A ray along x = 0 passes it, while a ball of radius 0.75
  // reaches it and still clears the ground by 0.25.
  box("Post", {0.7f, 1, 6}, {0.2f, 2, 0.2f});
  EXPECT_FALSE(physics.raycast({0, 1, 0}, {0, 0, 1}, 20, kAllLayers));
  auto hit = physics.sphereCast({0, 1, 0}, 0.75f, {0, 0, 1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Post");
  // The front face is at 5.9, but the round side of the ball meets the post's edge 0.6 off centre.
  // That leaves 0.45 of the radius ahead, so contact comes at about 5.45.
  EXPECT_LT(hit->distance, 6 - 0.1f);
}

TEST_F(ShapeQueries, TheGroundCheckOfAStandingBodyFindsTheGroundBesidesItself) {
  // The first-person body: a capsule standing on the ground, casting a ball down from its centre.
  GameObject* player = object("Player", {0, 0, 0});
  auto* capsule = player->addComponent<CapsuleCollider>();
  capsule->center = {0, 1, 0};
  auto* rb = player->addComponent<Rigidbody>();
  rb->freezeRotation = true;
  frames(30);
  // Settling at 0 with the capsule's centre at 1 means that its lower end is at the object's
  // origin, which the reach below relies on.
  ASSERT_NEAR(player->transform().position().y, 0, 0.02f);

  // Slightly thinner than the capsule, so a wall that merely touches the capsule's side stays
  // clear of the cast ball.
  const float radius = capsule->radius - 0.01f;
  const Vec3 from = player->transform().transformPoint(capsule->center);
  std::array<RaycastHit, 8> hits;
  // The reach is half the height less half the radius. The lowest point of the ball thus ends half
  // a radius below the feet, enough to meet the ground while standing but not at a height of 3.
  int n = physics.sphereCastNonAlloc(from, radius, {0, -1, 0}, hits, capsule->height * 0.5f - radius * 0.5f,
                                     kAllLayers, QueryTriggerInteraction::Ignore);
  bool grounded = false;
  // The cast begins inside the player's own capsule and may report it, so only another collider
  // counts as ground.
  for (int i = 0; i < n; ++i) grounded |= hits[static_cast<size_t>(i)].collider != capsule;
  EXPECT_TRUE(grounded);

  player->transform().setPosition({0, 3, 0});
  n = physics.sphereCastNonAlloc(player->transform().transformPoint(capsule->center), radius, {0, -1, 0}, hits,
                                 capsule->height * 0.5f - radius * 0.5f, kAllLayers, QueryTriggerInteraction::Ignore);
  // Passes with no hits as well. It only demands that nothing but the player's own capsule is
  // reported.
  for (int i = 0; i < n; ++i) EXPECT_EQ(hits[static_cast<size_t>(i)].collider, capsule) << "in the air";

  // Leaving its own capsule out, the cast finds nothing in the air and only the ground below it.
  const float reach = capsule->height * 0.5f - radius * 0.5f;
  // The last argument names a collider to leave out, which makes the expected count exactly 0
  // instead of depending on the capsule.
  EXPECT_EQ(physics.sphereCastNonAlloc(player->transform().transformPoint(capsule->center), radius, {0, -1, 0}, hits,
                                       reach, kAllLayers, QueryTriggerInteraction::Ignore, capsule),
            0);
  player->transform().setPosition({0, 0, 0});
  n = physics.sphereCastNonAlloc(player->transform().transformPoint(capsule->center), radius, {0, -1, 0}, hits, reach,
                                 kAllLayers, QueryTriggerInteraction::Ignore, capsule);
  // Without this the loop below would pass on an empty result.
  ASSERT_GT(n, 0);
  for (int i = 0; i < n; ++i) EXPECT_NE(hits[static_cast<size_t>(i)].collider, capsule);
}

TEST_F(ShapeQueries, SweptHitsComeNearestFirstAndFillNoMoreThanTheBuffer) {
  box("A", {0, 1, 4});
  box("B", {0, 1, 8});
  box("C", {0, 1, 12});
  std::array<RaycastHit, 8> many;
  // The boxes are 1 deep, so the first face is at 3.5 and a ball of radius 0.3 touches it after
  // 3.2.
  ASSERT_EQ(physics.sphereCastNonAlloc({0, 1, 0}, 0.3f, {0, 0, 1}, many, 20), 3);
  EXPECT_EQ(many[0].gameObject->name(), "A");
  EXPECT_EQ(many[1].gameObject->name(), "B");
  EXPECT_EQ(many[2].gameObject->name(), "C");
  EXPECT_NEAR(many[0].distance, 3.2f, 0.01f);
  std::array<RaycastHit, 2> two;
  // With room for two, the nearest two must be kept and C dropped, whatever order the hits are
  // found in.
  ASSERT_EQ(physics.sphereCastNonAlloc({0, 1, 0}, 0.3f, {0, 0, 1}, two, 20), 2);
  EXPECT_EQ(two[1].gameObject->name(), "B");
  // A buffer of no length is allowed and yields zero hits.
  EXPECT_EQ(physics.sphereCastNonAlloc({0, 1, 0}, 0.3f, {0, 0, 1}, std::span<RaycastHit>(), 20), 0);
}

TEST_F(ShapeQueries, ACapsuleCastMeetsWallsAtItsSidesAndPassesOverLowObstacles) {
  box("Wall", {0, 1, 5}, {4, 2, 0.2f});
  box("Step", {3, 0.1f, 5}, {1, 0.2f, 0.2f});
  // A standing capsule 2 tall with radius 0.4, moving forward.
  auto wall = physics.capsuleCast({0, 0.5f, 0}, {0, 1.5f, 0}, 0.4f, {0, 0, 1}, 20);
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->gameObject->name(), "Wall");
  EXPECT_NEAR(wall->distance, 4.5f, 0.01f);
  EXPECT_NEAR(wall->normal.z, -1, 1e-3f);
  // Lifted above the step, beside the wall.
  EXPECT_FALSE(physics.capsuleCast({3, 0.7f, 0}, {3, 1.7f, 0}, 0.4f, {0, 0, 1}, 20, kAllLayers));
  // 0.2 lower, the capsule's end is at 0.1 and runs into the step.
  EXPECT_TRUE(physics.capsuleCast({3, 0.5f, 0}, {3, 1.5f, 0}, 0.4f, {0, 0, 1}, 20, kAllLayers));
  std::array<RaycastHit, 4> hits;
  EXPECT_EQ(physics.capsuleCastNonAlloc({1.5f, 0.5f, 0}, {1.5f, 1.5f, 0}, 0.6f, {0, 0, 1}, hits, 20), 2)
      << "wide enough for both";
}

TEST_F(ShapeQueries, MeshGroundIsHitWhereItsTrianglesAre) {
  // A tilted square of two triangles rising 1 along x over 10, a little above the flat ground.
  GameObject* hill = object("Hill", {100, 1, 0}, 6);
  auto* mesh = hill->addComponent<MeshCollider>();
  // Corners are relative to the object at (100, 1, 0). The index order makes both triangles face
  // up, towards the rays.
  mesh->setTriangles({{0, 0, 0}, {10, 1, 0}, {10, 1, 10}, {0, 0, 10}}, {0, 3, 2, 0, 2, 1});
  EXPECT_EQ(mesh->triangleCount(), 2);
  // At z = 5 these points fall in one triangle, on the shared diagonal and in the other triangle,
  // so a gap along the seam would show.
  for (float x : {1.0f, 5.0f, 9.0f}) {
    auto hit = physics.raycast({100 + x, 10, 5}, {0, -1, 0}, 20, layerBit(6));
    ASSERT_TRUE(hit) << x;
    EXPECT_EQ(hit->collider, mesh);
    EXPECT_NEAR(hit->point.y, 1 + x / 10, 1e-3f) << x;
    // The slope's normal is (-1, 10, 0) scaled to length 1, and 1 / sqrt(101) = 0.0995.
    EXPECT_NEAR(hit->normal.x, -0.0995f, 1e-3f) << "tilted away from the slope";
  }
  EXPECT_FALSE(physics.raycast({111, 10, 5}, {0, -1, 0}, 20, layerBit(6))) << "beyond its edge";
  auto ball = physics.sphereCast({105, 10, 5}, 0.5f, {0, -1, 0}, 20, layerBit(6));
  ASSERT_TRUE(ball);
  // The ball touches the slope about 0.05 uphill of its centre, at a height near 1.505, which is
  // within the tolerance.
  EXPECT_NEAR(ball->point.y, 1.5f, 0.02f);
}

TEST_F(ShapeQueries, NewTrianglesAreSeenByTheNextQueryOfTheSameFrame) {
  GameObject* land = object("Land", {200, 0, 0}, 6);
  auto* mesh = land->addComponent<MeshCollider>();
  const std::vector<int> square{0, 1, 2, 0, 2, 3};
  mesh->setTriangles({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, square);
  auto before = physics.raycast({205, 10, 5}, {0, -1, 0}, 20, layerBit(6));
  ASSERT_TRUE(before);
  EXPECT_NEAR(before->point.y, 0, 1e-4f);
  // The same square raised by 3, with no frame in between. A height of 0 in the second ray would
  // mean that the old triangles were still in use.
  mesh->setTriangles({{0, 3, 0}, {0, 3, 10}, {10, 3, 10}, {10, 3, 0}}, square);
  auto after = physics.raycast({205, 10, 5}, {0, -1, 0}, 20, layerBit(6));
  ASSERT_TRUE(after);
  EXPECT_NEAR(after->point.y, 3, 1e-4f);
}

}  // namespace
}  // namespace ws::test
