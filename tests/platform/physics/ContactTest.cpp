/*
 * Checks which contact and trigger hooks a stepped physics world sends, in what order and with
 * what data. A test places shapes, steps a fixed number of frames, then reads back the recorded
 * hooks, resting heights or sleep state. The fixture's ground carries no log, so a test that wants
 * the ground's side adds one before stepping. Frame counts are chosen from fall times at 0.02 s a
 * frame, so a new start height or step length means checking them again. Tests about one change
 * let things settle and clear the logs first, so that only the hooks of that change remain.
 */
#include <stdexcept>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"

namespace ws::test {
namespace {

using Contacts = PhysicsTest;

// The ball falls 1.5 units to its rest height, which takes about 0.55 s or 28 frames. The
// remaining 90 or so frames leave a wide margin over the 60 "stay" hooks asked for.
TEST_F(Contacts, AFallingBodyTouchesDownOnceThenStaysInContact) {
  Rigidbody* rb = fallingBall("Ball", {0, 2, 0});
  ground->gameObject().addComponent<ContactLog>();
  frames(120);

  const ContactLog& ballLog = log(rb);
  // Stops the test here if nothing was heard, because front() on an empty vector is undefined.
  ASSERT_FALSE(ballLog.entries.empty());
  EXPECT_EQ(ballLog.entries.front().hook, "enter");
  EXPECT_EQ(ballLog.entries.front().other, "Ground");
  EXPECT_EQ(ballLog.count("enter"), 1);
  EXPECT_EQ(ballLog.count("exit"), 0);
  EXPECT_GT(ballLog.count("stay"), 60);
  for (const auto& e : ballLog.entries) {
    EXPECT_GT(e.points, 0u) << e.hook;
    EXPECT_GT(e.normal.y, 0.99f) << "the normal points from the ground up to the ball";
  }
  // The ground hears the same story from its side.
  const ContactLog& groundLog = log(ground);
  // Compares the whole sequence, so both sides must hear the same hooks in the same order and
  // equally often.
  EXPECT_EQ(groundLog.hooks(), ballLog.hooks());
  EXPECT_EQ(groundLog.entries.front().other, "Ball");
  // The normal is given from the listener's point of view, so the ground sees the ball's upward
  // normal turned round.
  EXPECT_LT(groundLog.entries.front().normal.y, -0.99f);
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f) << "resting on the ground";
}

// The relative velocity is the other object's velocity minus the listener's own. For the ball that
// is 0 - (-9.4) = 9.4, and for the ground it is -9.4 - 0. The value must be the speed before the
// impact is resolved, since afterwards the ball is at rest.
TEST_F(Contacts, TheFirstContactCarriesTheSpeedOfTheImpact) {
  Rigidbody* rb = fallingBall("Ball", {0, 5, 0});
  ground->gameObject().addComponent<ContactLog>();
  frames(100);
  // Dropped from 4.5 units above rest: about sqrt(2 g h) = 9.4 units a second.
  EXPECT_NEAR(log(rb).entries.front().relativeVelocity.y, 9.4f, 0.5f) << "the ground comes up at the ball";
  EXPECT_NEAR(log(ground).entries.front().relativeVelocity.y, -9.4f, 0.5f) << "the ball comes down on the ground";
}

TEST_F(Contacts, ContactEndsWhenTheBodyIsMovedAway) {
  Rigidbody* rb = fallingBall("Ball", {0, 1, 0});
  ground->gameObject().addComponent<ContactLog>();
  frames(60);
  ASSERT_EQ(log(rb).count("enter"), 1);
  // Drops the enter and stay hooks of the landing, so the lists below hold just what the move
  // causes.
  log(rb).entries.clear();
  log(ground).entries.clear();

  rb->transform().setPosition({0, 6, 0});
  // Three frames are 0.06 s, in which the ball drops about 0.02 units from y = 6. It cannot land
  // again and add a second "enter".
  frames(3);
  EXPECT_EQ(log(rb).hooks(), std::vector<std::string>{"exit"});
  EXPECT_EQ(log(rb).entries.front().other, "Ground");
  // The shapes are already apart when the exit is sent, so it carries no contact points.
  EXPECT_EQ(log(rb).entries.front().points, 0u);
  EXPECT_EQ(log(ground).hooks(), std::vector<std::string>{"exit"});
}

// A sleeping body is not moved by the step, so losing its support has to wake it as well as end
// the contact. Otherwise it would hang in the air where the ground used to be.
TEST_F(Contacts, SwitchingOffTheGroundEndsTheContactAndTheBodyFalls) {
  Rigidbody* rb = fallingBall("Ball", {0, 1, 0});
  frames(200);  // long enough for the ball to fall asleep
  log(rb).entries.clear();

  // Switches off the collider alone; its object stays active.
  ground->setEnabled(false);
  frames(10);
  EXPECT_EQ(log(rb).hooks(), std::vector<std::string>{"exit"});
  // Ten frames are 0.2 s, which is about 0.2 units of fall from the rest height of 0.5. The bound
  // is close, so fewer frames would not reach it.
  EXPECT_LT(rb->position().y, 0.3f) << "nothing holds it up any more";
}

TEST_F(Contacts, MovingAPlatformAwayWakesWhatSleptOnItButNotWhatSleepsElsewhere) {
  // The platform's top is at 3.1, so the first ball sleeps at about 3.6. The second lies on the
  // ground at (15, 15), still within the ground's 20 units to each side.
  BoxCollider* platform = box("Platform", {0, 3, 0}, {2, 0.2f, 2});
  Rigidbody* onTop = fallingBall("OnTop", {0, 4, 0});
  Rigidbody* elsewhere = fallingBall("Elsewhere", {15, 1, 15});
  frames(250);
  // Both must really be asleep before the move, or the test would say nothing about waking.
  ASSERT_TRUE(onTop->isSleeping());
  ASSERT_TRUE(elsewhere->isSleeping());
  // The platform is 2 wide and now covers x from -6 to -4, well clear of the ball at x = 0. The
  // ball then falls 3.1 units in about 0.8 s, or 40 of the 60 frames.
  platform->transform().setPosition({-5, 3, 0});
  frames(60);
  EXPECT_NEAR(onTop->position().y, 0.5f, 0.02f) << "it fell to the ground";
  EXPECT_TRUE(elsewhere->isSleeping());
}

// The root has the body but no collider, and the child has the collider but no body. The child's
// shape is taken up by the body above it, and the hook goes to the collider's object and to the
// body's object, once each.
TEST_F(Contacts, AColliderOnAChildOfABodyReportsToBothObjects) {
  GameObject* root = object("Crate", {0, 2, 0});
  root->addComponent<Rigidbody>();
  root->addComponent<ContactLog>();
  GameObject* part = engine.createObject("Lid", &root->transform());
  part->addComponent<BoxCollider>();
  part->addComponent<ContactLog>();
  frames(80);

  EXPECT_EQ(root->getComponent<ContactLog>()->count("enter"), 1);
  EXPECT_EQ(part->getComponent<ContactLog>()->count("enter"), 1);
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.03f) << "the child's box holds the body up";
}

// With two colliders in one body, a contact must be credited to the part that touches. The same
// walker is dropped on a box and on a triangle mesh, so both kinds of ground are held to this.
TEST_F(Contacts, EachPartOfABodyReportsItsOwnContactsOnBoxAndMeshGround) {
  // A mesh square beside the box ground, a little lower.
  GameObject* field = object("Field", {100, -1, 0});
  // Two triangles share the diagonal and are wound so that their normals point up, towards the
  // falling body. The square lies at y = -1 and x from 90 to 110, beyond the box ground, which
  // ends at x = 20.
  field->addComponent<MeshCollider>()->setTriangles({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}},
                                                     {0, 1, 2, 0, 2, 3});
  for (float x : {0.0f, 100.0f}) {
    // A body whose right foot (its second part) hangs lower than its left, so only the right touches.
    GameObject* root = object("Walker", {x, 3, 0});
    // Without this the body would tip over its one supporting foot until the left one touched too.
    root->addComponent<Rigidbody>()->freezeRotation = true;
    GameObject* left = engine.createObject("Left", &root->transform());
    left->transform().setLocalPosition({-1, 0, 0});
    left->addComponent<BoxCollider>();
    left->addComponent<ContactLog>();
    GameObject* right = engine.createObject("Right", &root->transform());
    // Half a unit lower than the left foot, so the left stays 0.5 above the ground once the right
    // one stands.
    right->transform().setLocalPosition({1, -0.5f, 0});
    right->addComponent<BoxCollider>();
    right->addComponent<ContactLog>();
    frames(100);
    const std::string groundName = x == 0 ? "Ground" : "Field";
    EXPECT_EQ(right->getComponent<ContactLog>()->count("enter"), 1) << groundName;
    ASSERT_FALSE(right->getComponent<ContactLog>()->entries.empty()) << groundName;
    EXPECT_EQ(right->getComponent<ContactLog>()->entries.front().other, groundName);
    EXPECT_TRUE(left->getComponent<ContactLog>()->entries.empty()) << groundName;
    engine.destroy(root);
    // Runs a frame after the destroy before the next walker is built.
    frames(1);
  }
}

// A contact needs a dynamic body on at least one side. Static against static and kinematic against
// static overlap here without sending a hook.
TEST_F(Contacts, ShapesWithoutADynamicBodyNeverReportContacts) {
  ground->gameObject().addComponent<ContactLog>();
  BoxCollider* still = box("Still", {0, 0.25f, 0});  // static, sunk into the ground
  still->gameObject().addComponent<ContactLog>();
  // It starts apart from the other box, covering x from 2.5 to 3.5, but already sunk 0.25 into the
  // ground.
  BoxCollider* pushed = box("Pushed", {3, 0.25f, 0});
  pushed->gameObject().addComponent<ContactLog>();
  pushed->gameObject().addComponent<Rigidbody>()->isKinematic = true;
  frames(5);
  // Now covers x from 0 to 1 and so overlaps the still box, which ends at x = 0.5.
  pushed->transform().setPosition({0.5f, 0.25f, 0});
  frames(5);
  EXPECT_TRUE(log(ground).entries.empty());
  EXPECT_TRUE(log(still).entries.empty());
  EXPECT_TRUE(log(pushed).entries.empty());
}

// Destroying an object from inside its own hook must not upset the reporting that is under way,
// nor leave the ground with a contact that goes on sending "stay".
TEST_F(Contacts, ABulletThatDestroysItselfOnImpactLeavesNoDanglingContact) {
  // Like a bullet: it removes its object from its first contact hook.
  struct SelfDestroy : ContactLog {
    void onCollisionEnter(const Collision& c) override {
      // Records the hit before asking for the destruction of the object that owns this component.
      ContactLog::onCollisionEnter(c);
      engine().destroy(&gameObject());
    }
  };
  ground->gameObject().addComponent<ContactLog>();
  GameObject* shot = object("Shot", {0, 1, 0});
  shot->addComponent<SphereCollider>()->radius = 0.1f;
  // At 30 units a second the shot covers 0.6 units a frame, so it meets the ground within the
  // first few frames.
  shot->addComponent<Rigidbody>()->setVelocity({0, -30, 0});
  shot->addComponent<SelfDestroy>();
  frames(30);
  // The log is read from the ground because the shot's own components are gone by now. One "enter"
  // with no "stay" or "exit" is the expected trace of a vanished partner.
  EXPECT_EQ(log(ground).hooks(), std::vector<std::string>{"enter"});
  EXPECT_EQ(physics.colliderCount(), 1) << "only the ground is left";
}

// An exception from one component's hook must neither stop the step nor keep the hook from the
// components after it. The error goes to the log with the object's name and the exception's text.
TEST_F(Contacts, AFailingHookIsLoggedAndTheOthersStillHear) {
  struct Throws : Component {
    void onCollisionEnter(const Collision&) override { throw std::runtime_error("broken handler"); }
  };
  Rigidbody* rb = fallingBall("Ball", {0, 1, 0});
  rb->gameObject().addComponent<Throws>();
  // This log is added after the throwing component, so it hears the hook only if delivery goes on
  // past the failure. The pointer is kept because fallingBall has already put another log on the
  // same object.
  auto* after = rb->gameObject().addComponent<ContactLog>();
  Log::startCapture();
  frames(40);
  auto lines = Log::captured();
  Log::stopCapture();
  EXPECT_EQ(after->count("enter"), 1);
  bool named = false;
  // Both texts must stand in the same line, so that the message ties the error to its object.
  for (const auto& l : lines) named |= l.find("Ball") != std::string::npos && l.find("broken handler") != std::string::npos;
  EXPECT_TRUE(named);
}

using Triggers = PhysicsTest;

// The zone covers y from 3.5 to 4.5. The ball passes through it and needs about 1.2 s, or 59
// frames, to fall the 6.75 units to its rest height.
TEST_F(Triggers, ABodyFallingThroughAZoneEntersAndLeavesItOnce) {
  BoxCollider* zone = box("Zone", {0, 4, 0}, {4, 1, 4});
  zone->isTrigger = true;
  zone->gameObject().addComponent<ContactLog>();
  Rigidbody* rb = fallingBall("Ball", {0, 7, 0}, 0.25f);
  frames(100);

  EXPECT_EQ(log(zone).hooks(), (std::vector<std::string>{"triggerEnter", "triggerExit"}));
  EXPECT_EQ(log(zone).entries.front().other, "Ball");
  // hooks() returns by value; binding the result to a const reference keeps it alive to the end of
  // the test.
  const auto& hooks = log(rb).hooks();
  ASSERT_GE(hooks.size(), 3u);
  EXPECT_EQ(hooks[0], "triggerEnter");
  EXPECT_EQ(hooks[1], "triggerExit");
  EXPECT_EQ(hooks[2], "enter") << "then it lands on the ground";
  EXPECT_EQ(log(rb).entries[0].other, "Zone");
  EXPECT_NEAR(rb->position().y, 0.25f, 0.02f) << "the zone did not stop it";
}

// The parts of a target that only shots ask about: nothing in the world's steps meets them,
// and a query that sees triggers finds them where they are now, however they were moved.
TEST_F(Triggers, AQueryOnlyZoneTouchesNothingYetQueriesFindItWhereItNowIs) {
  GameObject* go = object("Zone", {0, 4, 0});
  // Inactive while it is set up, so the collider has both flags before it goes into the world. Set
  // later, it would first join as an ordinary solid box.
  go->setActive(false);
  auto* zone = go->addComponent<BoxCollider>();
  zone->size = {4, 1, 4};
  zone->isTrigger = true;
  zone->queryOnly = true;
  go->addComponent<ContactLog>();
  go->setActive(true);
  Rigidbody* rb = fallingBall("Ball", {0, 7, 0}, 0.25f);
  frames(100);
  EXPECT_TRUE(log(zone).hooks().empty());
  ASSERT_FALSE(log(rb).hooks().empty());
  EXPECT_EQ(log(rb).hooks().front(), "enter") << "the ball only ever met the ground";

  // No frame is stepped after this move, so the queries below have to pick up the new transform
  // themselves.
  go->transform().setPosition({10, 4, 0});
  auto seen = physics.raycast({10, 10, 0}, {0, -1, 0}, 100, kAllLayers, QueryTriggerInteraction::Collide);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->collider, zone);
  // The zone's top face: its centre at 4 plus half its height of 1.
  EXPECT_NEAR(seen->point.y, 4.5f, 1e-3f);
  auto past = physics.raycast({10, 10, 0}, {0, -1, 0}, 100, kAllLayers, QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(past.has_value());
  EXPECT_EQ(past->collider, ground);
  // x = 1.5 lies inside the old zone, which reached to x = 2, but beside the ball resting at x =
  // 0. The ray therefore goes on to the ground.
  auto old = physics.raycast({1.5f, 10, 0}, {0, -1, 0}, 100, kAllLayers, QueryTriggerInteraction::Collide);
  ASSERT_TRUE(old.has_value());
  EXPECT_NE(old->collider, zone) << "nothing is left where it was";
}

// A trigger reports bodies, kinematic ones included, and stays silent about a collider without
// one. The placed box is left inside the zone to the end, so if it counted, its "triggerEnter"
// would show up in the list.
TEST_F(Triggers, AZoneNoticesAKinematicBodyButNotAStaticCollider) {
  BoxCollider* zone = box("Zone", {0, 5, 0}, {2, 2, 2});
  zone->isTrigger = true;
  zone->gameObject().addComponent<ContactLog>();
  BoxCollider* carried = box("Carried", {10, 5, 0}, Vec3(0.5f));
  carried->gameObject().addComponent<Rigidbody>()->isKinematic = true;
  BoxCollider* placed = box("Placed", {-10, 5, 0}, Vec3(0.5f));
  frames(2);
  carried->transform().setPosition({0.2f, 5, 0});
  placed->transform().setPosition({-0.2f, 5, 0});
  frames(2);
  carried->transform().setPosition({10, 5, 0});
  frames(2);
  EXPECT_EQ(log(zone).hooks(), (std::vector<std::string>{"triggerEnter", "triggerExit"}));
  for (const auto& e : log(zone).entries) EXPECT_EQ(e.other, "Carried");
}

// Changing the flag on a live collider has to end the solid contact and wake the ball, which may
// be at rest on it by then.
TEST_F(Triggers, TurningASolidBoxIntoATriggerLetsWhatRestsOnItFall) {
  // The rocket turns its box into a trigger on impact.
  BoxCollider* shelf = box("Shelf", {0, 3, 0}, {2, 0.2f, 2});
  Rigidbody* rb = fallingBall("Ball", {0, 4, 0}, 0.25f);
  frames(60);
  // The shelf's top at 3.1 plus the ball's radius of 0.25.
  ASSERT_NEAR(rb->position().y, 3.35f, 0.03f);
  log(rb).entries.clear();
  shelf->isTrigger = true;
  frames(60);
  EXPECT_NEAR(rb->position().y, 0.25f, 0.03f);
  auto hooks = log(rb).hooks();
  // The ball is heard again after the exit, but just the first entry is pinned down: the solid
  // contact with the shelf has to end before anything new is reported.
  ASSERT_GE(hooks.size(), 2u);
  EXPECT_EQ(hooks[0], "exit");
  EXPECT_EQ(log(rb).entries[0].other, "Shelf");
}

}  // namespace
}  // namespace ws::test
