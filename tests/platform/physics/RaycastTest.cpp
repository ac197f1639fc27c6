/*
 * Casts rays, and a few spheres and capsules, into a world of boxes at known places and compares
 * what is hit, how far away and in which order. The fixture puts three boxes on one line, so the
 * expected distances follow from the box centres less half their size. Masks, length limits,
 * trigger settings and enabled states then decide which of them a ray may report. Where a test
 * moves or reshapes objects after a first query, it calls syncTransforms or steps the engine
 * before asking again.
 */
#include <array>
#include <cmath>

#include "PhysicsFixture.h"

namespace ws::test {
namespace {

// Three unit boxes straight ahead along +Z: at 5 on layer 0, at 10 on layer 8, at 15 on layer 9.
struct Raycasts : PhysicsTest {
  // All three are centred on the ray's height, y = 2, and their front faces are at z = 4.5, 9.5
  // and 14.5.
  Raycasts() {
    box("Near", {0, 2, 5}, Vec3(1), 0);
    box("Middle", {0, 2, 10}, Vec3(1), 8);
    box("Far", {0, 2, 15}, Vec3(1), 9);
  }
  std::optional<RaycastHit> ahead(LayerMask mask = kAllLayers, float maxDistance = PhysicsWorld::kInfinity) {
    return physics.raycast({0, 2, 0}, {0, 0, 1}, maxDistance, mask);
  }
  static std::string nameOf(const std::optional<RaycastHit>& hit) { return hit ? hit->gameObject->name() : "none"; }
};

struct MaskCase {
  const char* label;
  LayerMask mask;
  const char* expected;
  float distance;
};

TEST_F(Raycasts, LayerMasksChooseWhatTheRaySees) {
  const MaskCase cases[] = {
      {"every layer", kAllLayers, "Near", 4.5f},
      {"layer 8 only", layerBit(8), "Middle", 9.5f},
      {"layer 9 only", layerBit(9), "Far", 14.5f},
      {"layers 8 and 9", layerBit(8) | layerBit(9), "Middle", 9.5f},
      {"layers 0 and 9", layerBit(0) | layerBit(9), "Near", 4.5f},
      {"an empty layer", layerBit(3), "none", 0},
      {"no layer", 0u, "none", 0},
  };
  for (const MaskCase& c : cases) {
    auto hit = ahead(c.mask);
    EXPECT_EQ(nameOf(hit), c.expected) << c.label;
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.label;
    // The ray starts at z = 0 with a direction of length one, so the hit's z equals its distance.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f) << c.label;
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f) << c.label;
    EXPECT_EQ(hit->collider, hit->gameObject->getComponent<BoxCollider>()) << c.label;
    EXPECT_EQ(hit->rigidbody, nullptr) << c.label;
  }
}

TEST_F(Raycasts, ALimitedRayStopsShortAndAnUnlimitedOneGoesOnForever) {
  EXPECT_EQ(nameOf(ahead(kAllLayers, 4.4f)), "none");
  EXPECT_EQ(nameOf(ahead(kAllLayers, 4.6f)), "Near");
  box("Horizon", {0, 2, 5000}, Vec3(1), 4);
  auto far = ahead(layerBit(4));
  ASSERT_TRUE(far);
  // The front face is at 5000 - 0.5. Floats of this size are about 0.0005 apart, so the tolerance
  // is wider than for the near boxes.
  EXPECT_NEAR(far->distance, 4999.5f, 0.05f);
  EXPECT_EQ(physics.raycast({0, 2, 0}, {0, 0, -1}, PhysicsWorld::kInfinity, layerBit(4)), std::nullopt);
}

TEST_F(Raycasts, QueriesWithoutADirectionLengthOrRealNumbersFindNothing) {
  // Every ordered comparison with NaN is false, so a test such as length <= 0 lets it through and
  // it needs a check of its own.
  const float nan = std::nanf("");
  EXPECT_EQ(physics.raycast({0, 2, 0}, Vec3(0)), std::nullopt);
  EXPECT_EQ(physics.raycast({0, 2, 0}, {0, 0, 1}, 0), std::nullopt);
  EXPECT_EQ(physics.raycast({0, 2, 0}, {0, 0, 1}, -3), std::nullopt);
  EXPECT_EQ(physics.raycast({0, 2, 0}, {0, 0, 1}, nan), std::nullopt);
  EXPECT_EQ(physics.raycast({nan, 2, 0}, {0, 0, 1}), std::nullopt);
  EXPECT_EQ(physics.raycast({0, 2, 0}, {0, nan, 1}), std::nullopt);
  EXPECT_EQ(physics.sphereCast({0, 2, 0}, nan, {0, 0, 1}), std::nullopt);
  EXPECT_EQ(physics.capsuleCast({0, 2, 0}, {0, nan, 0}, 0.5f, {0, 0, 1}), std::nullopt);
  EXPECT_TRUE(physics.overlapSphere({0, 2, 5}, nan).empty());
  EXPECT_TRUE(physics.overlapSphere({0, 2, 5}, -1).empty());
  EXPECT_TRUE(physics.raycast({0, 2, 0}, {0, 0, 1}).has_value()) << "and the world still works";
}

TEST_F(Raycasts, TriggersAreSeenOnlyWhenAsked) {
  // Its front face is at 1.5, ahead of Near, so the name returned shows whether triggers were
  // counted.
  box("Mist", {0, 2, 2}, Vec3(1), 0)->isTrigger = true;
  auto ask = [&](QueryTriggerInteraction q) { return nameOf(physics.raycast({0, 2, 0}, {0, 0, 1}, 100, kAllLayers, q)); };
  // UseGlobal follows queriesHitTriggers, which has to start out true for this line; turning it
  // off below changes UseGlobal and leaves Collide as it was.
  EXPECT_EQ(ask(QueryTriggerInteraction::UseGlobal), "Mist");
  EXPECT_EQ(ask(QueryTriggerInteraction::Ignore), "Near");
  EXPECT_EQ(ask(QueryTriggerInteraction::Collide), "Mist");
  physics.queriesHitTriggers = false;
  EXPECT_EQ(ask(QueryTriggerInteraction::UseGlobal), "Near");
  EXPECT_EQ(ask(QueryTriggerInteraction::Collide), "Mist");
}

TEST_F(Raycasts, ARayStartingInsideAColliderPassesOutOfIt) {
  // The camera sits inside the player's own capsule.
  GameObject* player = object("Player", {0, 2, 2});
  player->addComponent<CapsuleCollider>();
  auto hit = physics.raycast({0, 2, 2}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Near");
}

TEST_F(Raycasts, RaycastAllListsEveryColliderOnceNearestFirst) {
  auto hits = physics.raycastAll({0, 2, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name(), "Near");
  EXPECT_EQ(hits[1].gameObject->name(), "Middle");
  EXPECT_EQ(hits[2].gameObject->name(), "Far");
  // Near and Middle begin at 4.5 and 9.5, within 12; Far begins at 14.5.
  EXPECT_EQ(physics.raycastAll({0, 2, 0}, {0, 0, 1}, 12).size(), 2u);

  std::array<RaycastHit, 2> buffer;
  ASSERT_EQ(physics.raycastNonAlloc({0, 2, 0}, {0, 0, 1}, buffer), 2);
  EXPECT_EQ(buffer[0].gameObject->name(), "Near") << "a full buffer keeps the nearest";
  EXPECT_EQ(buffer[1].gameObject->name(), "Middle");
}

TEST_F(Raycasts, ShapesFollowTheScaleRotationAndCentreOfTheirObject) {
  BoxCollider* plank = box("Plank", {0, 10, 10}, Vec3(1), 5);
  plank->transform().setLocalScale({4, 1, 1});  // four wide along x
  auto down = [&](float x, float z) {
    return nameOf(physics.raycast({x, 20, z}, {0, -1, 0}, 100, layerBit(5)));
  };
  // The plank covers x from -2 to 2, so 1.9 is on it and 2.1 is past the edge.
  EXPECT_EQ(down(1.9f, 10), "Plank");
  EXPECT_EQ(down(2.1f, 10), "none");
  plank->transform().setEulerAngles({0, 90, 0});  // now four long along z
  physics.syncTransforms();
  // After the turn it covers z from 8 to 12 and reaches only half a unit to each side in x.
  EXPECT_EQ(down(1.9f, 10), "none");
  EXPECT_EQ(down(0, 11.9f), "Plank");
  plank->center = {0.75f, 0, 0};  // scaled to 3 along local x, which the turn points along -z
  physics.syncTransforms();
  // The box's centre is now at z = 10 - 3 = 7, so it covers z from 5 to 9.
  EXPECT_EQ(down(0, 11.9f), "none");
  EXPECT_EQ(down(0, 7.1f), "Plank");
  auto top = physics.raycast({0, 20, 7}, {0, -1, 0}, 100, layerBit(5));
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->distance, 9.5f, 1e-3f);
  EXPECT_NEAR(top->normal.y, 1, 1e-4f);
}

TEST_F(Raycasts, EachPartOfABodyIsHitAsItself) {
  GameObject* deer = object("Deer", {20, 1, 0}, 8);
  deer->addComponent<Rigidbody>()->isKinematic = true;
  auto* bodyBox = deer->addComponent<BoxCollider>();
  bodyBox->size = {2, 1, 1};
  GameObject* head = engine.createObject("Head", &deer->transform());
  head->transform().setLocalPosition({1.5f, 1, 0});
  head->setLayer(8);
  auto* headBall = head->addComponent<SphereCollider>();
  headBall->radius = 0.4f;

  // The deer's box covers x from 19 to 21 and y from 0.5 to 1.5, while the head's centre is at (20
  // + 1.5, 1 + 1, 0), so each ray meets only its own part.
  auto body = physics.raycast({20, 1, -5}, {0, 0, 1}, 100, layerBit(8));
  auto skull = physics.raycast({21.5f, 2, -5}, {0, 0, 1}, 100, layerBit(8));
  ASSERT_TRUE(body && skull);
  EXPECT_EQ(body->collider, bodyBox);
  EXPECT_EQ(skull->collider, headBall);
  EXPECT_EQ(skull->gameObject, head);
  // The head has no body of its own, so the hit reports the one on its parent.
  EXPECT_EQ(skull->rigidbody, deer->getComponent<Rigidbody>());
  EXPECT_NEAR(skull->distance, 4.6f, 1e-3f);
}

TEST_F(Raycasts, DisabledCollidersAndInactiveObjectsAreNotHit) {
  BoxCollider* shield = box("Shield", {0, 2, 3}, Vec3(1), 0);
  EXPECT_EQ(nameOf(ahead()), "Shield");
  // Each switch here is followed by a query with no step between, so it has to count at once.
  shield->setEnabled(false);
  EXPECT_EQ(nameOf(ahead()), "Near");
  shield->setEnabled(true);
  EXPECT_EQ(nameOf(ahead()), "Shield");
  shield->gameObject().setActive(false);
  EXPECT_EQ(nameOf(ahead()), "Near");
}

// The world keeps up with only what reported a change: a move anywhere above a collider, a new
// parent, a changed field or layer, or its end, each seen by the next frame's queries. Each case
// gets a world of its own.
struct RaycastWorld : Raycasts {
  // testing::Test leaves TestBody pure virtual, so a fixture built by hand as an ordinary object
  // has to define it.
  void TestBody() override {}
};

TEST(RaycastsAfterChanges, EveryKindOfChangeReachesTheNextFramesQueries) {
  using Change = void (*)(RaycastWorld& world, GameObject& grand, GameObject& parent, BoxCollider& target);
  struct ChangeCase {
    const char* label;
    Change change;
    const char* expected;  // along +z on layers 9 and 10: the target starts at 12, "Far" stands at 15
    float distance;
  };
  const ChangeCase cases[] = {
      {"nothing changes", [](RaycastWorld&, GameObject&, GameObject&, BoxCollider&) {}, "Target", 11.5f},
      {"the grandparent moves",
       [](RaycastWorld&, GameObject& grand, GameObject&, BoxCollider&) { grand.transform().setPosition({0, 0, -4}); },
       "Target", 7.5f},
      {"the parent turns about the ray's start",
       [](RaycastWorld&, GameObject&, GameObject& parent, BoxCollider&) {
         // Half a turn about the origin carries the target from z = 12 to -12, behind the ray,
         // which leaves Far.
         parent.transform().setLocalRotation(math::euler({0, 180, 0}));
       },
       "Far", 14.5f},
      {"it takes a new parent and keeps its local place",
       [](RaycastWorld& world, GameObject&, GameObject&, BoxCollider& target) {
         // false keeps the local place (0, 2, 12) instead of the world one, so the front face ends
         // up at -6 + 12 - 0.5 = 5.5.
         target.transform().setParent(&world.object("Carrier", {0, 0, -6})->transform(), false);
       },
       "Target", 5.5f},
      {"its box grows", [](RaycastWorld&, GameObject&, GameObject&, BoxCollider& target) { target.size = {1, 1, 5}; },
       "Target", 9.5f},
      {"its centre moves",
       [](RaycastWorld&, GameObject&, GameObject&, BoxCollider& target) { target.center = {0, 0, -3}; }, "Target",
       8.5f},
      {"its layer leaves the mask",
       [](RaycastWorld&, GameObject&, GameObject&, BoxCollider& target) { target.gameObject().setLayer(3); }, "Far",
       14.5f},
      {"it moves and is destroyed in the same frame",
       [](RaycastWorld& world, GameObject& grand, GameObject&, BoxCollider& target) {
         // The move leaves a change pending for a collider that is gone by the next query, and
         // that change must not bring it back.
         grand.transform().setPosition({0, 0, -4});
         world.engine.destroy(&target.gameObject());
       },
       "Far", 14.5f},
  };
  // Near and Middle stand in front of the target on layers 0 and 8, so the mask leaves them out.
  const LayerMask mask = layerBit(9) | layerBit(10);
  for (const ChangeCase& c : cases) {
    RaycastWorld world;
    GameObject* grand = world.object("Grand", {0, 0, 0});
    GameObject* parent = world.object("Parent", {0, 0, 0});
    parent->transform().setParent(&grand->transform());
    BoxCollider* target = world.box("Target", {0, 2, 12}, Vec3(1), 10);
    target->transform().setParent(&parent->transform());
    // This step and the check below make sure the world already holds the target, so the change
    // has to be noticed as a change and not as a new collider.
    world.engine.step(PhysicsTest::kStep);
    ASSERT_EQ(Raycasts::nameOf(world.ahead(mask)), "Target") << c.label;
    c.change(world, *grand, *parent, *target);
    world.engine.step(PhysicsTest::kStep);
    auto hit = world.ahead(mask);
    EXPECT_EQ(Raycasts::nameOf(hit), c.expected) << c.label;
    if (hit) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.label;
    }
  }
}

TEST_F(Raycasts, ChangingAnObjectsLayerMovesItBetweenMasks) {
  GameObject& middle = *engine.find("Middle");
  middle.setLayer(2);
  // Middle was alone on layer 8, so that mask finds nothing once the step has taken in the new
  // layer.
  engine.step(kStep);
  EXPECT_EQ(nameOf(ahead(layerBit(8))), "none");
  EXPECT_EQ(nameOf(ahead(layerBit(2))), "Middle");
}

}  // namespace
}  // namespace ws::test
