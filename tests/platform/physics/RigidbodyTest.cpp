/*
 * Puts rigid bodies into the scene of the shared physics fixture, lets a number of frames pass and
 * compares the motion with values worked out by hand. A test sets flags, forces or positions
 * between calls of frames(), then reads velocities, transforms, contact logs or raycasts. One
 * frame at normal time scale is one physics step of 0.02 s, so every expected speed or distance
 * follows from the frame count. Many tests run one frame after adding a body and before acting on
 * it. Tolerances are wide enough for stepwise integration, which differs a little from the exact
 * formula.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace ws::test {
namespace {

using Bodies = PhysicsTest;

// A weightless ball high above the ground.
Rigidbody* floating(PhysicsTest& t, const std::string& name, Vec3 at, float mass = 1) {
  // ball() returns the collider, so the body is added to the object that already carries its
  // shape.
  Rigidbody* rb = t.ball(name, at)->gameObject().addComponent<Rigidbody>();
  // With gravity off, any velocity a test reads comes from what that test applied.
  rb->useGravity = false;
  rb->mass = mass;
  return rb;
}

TEST_F(Bodies, AFreeBodyFallsUnderGravityAndDrivesItsTransform) {
  Rigidbody* rb = fallingBall("Stone", {0, 20, 0});
  frames(50);  // one second
  EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
  // Stepping does not follow the exact parabola. If speed grows before each move, the fall is 9.81
  // * 0.0004 * 1275 = 5.00 instead of 4.905, and the tolerance of 0.15 admits that.
  EXPECT_NEAR(rb->transform().position().y, 20 - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(rb->transform().position().x, 0, 1e-5f);
}

TEST_F(Bodies, GravityCanBeSwitchedOffAndOnAgain) {
  Rigidbody* rb = fallingBall("Feather", {0, 10, 0});
  rb->useGravity = false;
  frames(25);
  EXPECT_FLOAT_EQ(rb->transform().position().y, 10);
  // Half a second of falling covers about 1.2 units, from 10 to about 8.8, so the bound of 9 fails
  // if the resting body does not react to the flag.
  rb->useGravity = true;
  frames(25);
  EXPECT_LT(rb->transform().position().y, 9);
}

// Expected x velocities for one mode, read right after addForce and again after the next step.
// Modes that act over time still show 0 at the first reading, while the instant ones already show
// their full change.
struct ForceCase {
  ForceMode mode;
  float expectedBeforeStep;
  float expectedAfterStep;
};

// Force and Impulse divide by the mass, while Force and Acceleration scale with the step length.
// The four results are therefore 0.1, 0.2, 5 and 10.
TEST_F(Bodies, EachForceModeChangesTheVelocityByItsOwnRule) {
  // Mass 2, push of 10 along x, one step of 0.02 s.
  const ForceCase cases[] = {
      {ForceMode::Force, 0, 10 / 2.0f * 0.02f},
      {ForceMode::Acceleration, 0, 10 * 0.02f},
      {ForceMode::Impulse, 10 / 2.0f, 10 / 2.0f},
      {ForceMode::VelocityChange, 10, 10},
  };
  int i = 0;
  for (const ForceCase& c : cases) {
    // Bodies from earlier rounds keep drifting along x. The impulse one moves 0.1 a frame for five
    // frames at most, so a spacing of 3 keeps the bodies from touching.
    Rigidbody* rb = floating(*this, "Body" + std::to_string(i), {i * 3.0f, 10, 0}, 2);
    ++i;
    frames(1);
    rb->addForce({10, 0, 0}, c.mode);
    EXPECT_NEAR(rb->velocity().x, c.expectedBeforeStep, 1e-4f) << static_cast<int>(c.mode);
    frames(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedAfterStep, 1e-4f) << static_cast<int>(c.mode);
    frames(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedAfterStep, 1e-4f) << "a force lasts one step only";
  }
}

TEST_F(Bodies, AnExplosionPushesBodiesWithinItsRadiusOnlyAndHarderWhenCloser) {
  const Vec3 blast{0, 10, 0};
  Rigidbody* close = floating(*this, "Close", {2, 10, 0});
  Rigidbody* mid = floating(*this, "Mid", {0, 10, 5});
  // The near side of this ball is 8.5 from the blast, so it is out of reach even when distance is
  // measured to the surface.
  Rigidbody* far = floating(*this, "Far", {-9, 10, 0});
  frames(1);
  for (Rigidbody* rb : {close, mid, far}) rb->addExplosionForce(500, blast, 8);
  frames(1);
  EXPECT_GT(close->velocity().x, 0) << "away from the blast";
  EXPECT_GT(mid->velocity().z, 0);
  EXPECT_EQ(far->velocity(), Vec3(0)) << "outside the radius";
  // By the falloff rule below, the close ball gets 10 * (1 - 1.5 / 8) = 8.1 and the middle one 10
  // * (1 - 4.5 / 8) = 4.4.
  EXPECT_GT(glm::length(close->velocity()), glm::length(mid->velocity()));
  // Linear falloff to the nearest point of the ball: 1.5 from the centre leaves 1 - 1.5 / 8.
  EXPECT_NEAR(close->velocity().x, 500 * (1 - 1.5f / 8) * 0.02f, 0.01f);
  EXPECT_NEAR(close->velocity().y, 0, 1e-4f);
}

TEST_F(Bodies, AnExplosionWithAnUpwardModifierLiftsAndARadiusOfZeroReachesEverywhere) {
  Rigidbody* lifted = floating(*this, "Lifted", {3, 10, 0});
  Rigidbody* distant = floating(*this, "Distant", {-40, 10, 0});
  frames(1);
  // The blast is level with the ball, so an upward velocity can only come from the last argument,
  // the upward modifier.
  lifted->addExplosionForce(500, {0, 10, 0}, 8, 3);
  // A radius of zero switches the falloff off. At 40 units the ball of mass 1 still gets 500 *
  // 0.02 = 10, pointing along negative x, away from the blast.
  distant->addExplosionForce(500, {0, 10, 0}, 0);
  frames(1);
  EXPECT_GT(lifted->velocity().y, 0);
  EXPECT_GT(lifted->velocity().x, 0);
  EXPECT_NEAR(distant->velocity().x, -500 * 0.02f, 1e-3f) << "the full push";
}

TEST_F(Bodies, AKinematicBodyFollowsItsTransformEvenInFrozenTime) {
  // Layer 8 lets the rays below look for this box alone and ignore the ground.
  BoxCollider* shot = box("Shot", {0, 5, 0}, Vec3(0.5f), 8);
  Rigidbody* rb = shot->gameObject().addComponent<Rigidbody>();
  rb->isKinematic = true;
  frames(10);
  EXPECT_FLOAT_EQ(shot->transform().position().y, 5) << "gravity does not move it";

  engine.time().setTimeScale(0);
  shot->transform().setPosition({0, 5, 30});  // a tween in frozen time moves it
  frames(1);
  auto atNew = physics.raycast({0, 10, 30}, {0, -1, 0}, 20, layerBit(8));
  ASSERT_TRUE(atNew);
  EXPECT_EQ(atNew->collider, shot);
  // The old place must be empty as well, which shows that the collider moved along with the
  // transform.
  EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, 20, layerBit(8)));

  // And within the same frame, once told to look again.
  shot->transform().setPosition({0, 5, 60});
  // No frame runs between this move and the ray, so this call has to carry the new position over
  // to the physics side.
  physics.syncTransforms();
  EXPECT_TRUE(physics.raycast({0, 10, 60}, {0, -1, 0}, 20, layerBit(8)));
}

TEST_F(Bodies, ADynamicBodyMovedByCodeJumpsThereAndKeepsItsVelocity) {
  Rigidbody* rb = floating(*this, "Bullet", {0, 10, 0});
  rb->setVelocity({5, 0, 0});
  frames(1);
  rb->transform().setPosition({0, 10, 50});
  frames(1);
  // Only the step after the jump counts: 5 * 0.02 = 0.1. The 0.1 gained in the first frame is
  // overwritten by the position set in code.
  EXPECT_NEAR(rb->transform().position().x, 0.1f, 1e-4f);
  EXPECT_NEAR(rb->transform().position().z, 50, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 5, 1e-4f);
}

TEST_F(Bodies, MovePositionGlidesAKinematicBodyAndPushesWhatItMeets) {
  BoxCollider* paddle = box("Paddle", {0, 1, 0}, {1, 2, 1});
  Rigidbody* kin = paddle->gameObject().addComponent<Rigidbody>();
  kin->isKinematic = true;
  // The ball's near side is at 0.7 and the paddle's face at 0.5, so the paddle has to cross a gap
  // of 0.2 before it pushes.
  Rigidbody* ball = fallingBall("Ball", {1.2f, 0.5f, 0});
  frames(20);
  for (int i = 1; i <= 20; ++i) {
    // Each target lies 0.1 beyond the last, which makes a steady 5 units a second. After 20 frames
    // the centre is at 2 and the face at 2.5.
    kin->movePosition({0.1f * i, 1, 0});
    frames(1);
  }
  EXPECT_NEAR(paddle->transform().position().x, 2, 1e-4f);
  EXPECT_GT(ball->transform().position().x, 2.3f) << "pushed ahead of the paddle";
  EXPECT_GE(log(ball).count("enter"), 1);
}

TEST_F(Bodies, FreezingRotationKeepsTheBodyUpright) {
  Rigidbody* turning = floating(*this, "Turning", {0, 10, 0});
  Rigidbody* frozen = floating(*this, "Frozen", {5, 10, 0});
  frozen->freezeRotation = true;
  frames(1);
  for (Rigidbody* rb : {turning, frozen}) rb->setAngularVelocity({0, 90, 0});
  frames(10);  // 0.2 s at 90 degrees a second
  // 90 degrees a second for 0.2 s makes 18. Quat(1, 0, 0, 0) has w first and means no rotation.
  EXPECT_NEAR(math::angle(turning->rotation(), Quat(1, 0, 0, 0)), 18, 0.5f);
  EXPECT_NEAR(turning->angularVelocity().y, 90, 1);
  EXPECT_FLOAT_EQ(math::angle(frozen->rotation(), Quat(1, 0, 0, 0)), 0);
}

TEST_F(Bodies, ABodyAddedToAStaticColliderTakesItOverAndDroppingItLeavesTheColliderBehind) {
  // A water animal gets a body when it dies and sinks.
  BoxCollider* fish = box("Fish", {0, 5, 0}, Vec3(1), 8);
  frames(2);
  Rigidbody* rb = fish->gameObject().addComponent<Rigidbody>();
  EXPECT_EQ(fish->attachedRigidbody(), rb);
  frames(30);
  // 30 frames are 0.6 s, a fall of about 1.8 from height 5, so the body really drives the collider
  // that was static before.
  EXPECT_LT(fish->transform().position().y, 4);
  engine.destroy(rb);
  frames(1);  // it goes at the end of the frame
  // The height is read only after the frame in which the body goes, because until then it may
  // still fall.
  const float y = fish->transform().position().y;
  frames(10);
  EXPECT_FLOAT_EQ(fish->transform().position().y, y);
  EXPECT_EQ(fish->attachedRigidbody(), nullptr);
  auto hit = physics.raycast({0, 10, 0}, {0, -1, 0}, 20, layerBit(8));
  ASSERT_TRUE(hit);
  // The top face is half a unit above the centre. Hitting it there shows that the collider stayed
  // where the body left it and did not return to height 5.
  EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
}

TEST_F(Bodies, IgnoredLayerPairsPassThroughEachOther) {
  physics.ignoreLayerCollision(8, 0);
  // The pair was given as (8, 0) and is asked for as (0, 8), so the order of the two layers must
  // not matter.
  EXPECT_FALSE(physics.layersCollide(0, 8));
  SphereCollider* ghost = ball("Ghost", {0, 2, 0}, 0.5f, 8);
  ghost->gameObject().addComponent<Rigidbody>();
  Rigidbody* solid = fallingBall("Solid", {3, 2, 0});
  frames(60);
  // In 1.2 s a free fall covers a little over 7 units, from 2 to just below -5, which is only
  // possible straight through the ground.
  EXPECT_LT(ghost->transform().position().y, -5);
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.02f);
  physics.ignoreLayerCollision(8, 0, false);
  EXPECT_TRUE(physics.layersCollide(0, 8));
}

TEST_F(Bodies, SwitchingToKinematicStopsTheBodyWhereItIs) {
  Rigidbody* rb = fallingBall("Rocket", {0, 20, 0});
  frames(20);
  rb->isKinematic = true;
  frames(1);
  // One frame runs with the flag set before the height is taken as the reference.
  const float y = rb->transform().position().y;
  frames(20);
  EXPECT_FLOAT_EQ(rb->transform().position().y, y);
  rb->isKinematic = false;
  frames(20);
  // Starting from rest, 0.4 s of falling gives about 0.8, comfortably more than the 0.5 asked for.
  EXPECT_LT(rb->transform().position().y, y - 0.5f);
}

// The wall reaches from z 9.95 to 10.05 and the ball is 0.1 wide. Steps of 8 would place it at 8
// and then at 16, never overlapping the wall, so the path between the steps has to be checked too.
TEST_F(Bodies, AFastSmallBodyDoesNotTunnelThroughAThinWall) {
  box("Board", {0, 5, 10}, {3, 3, 0.1f});
  SphereCollider* shot = ball("Shot", {0, 5, 0}, 0.05f);
  Rigidbody* rb = shot->gameObject().addComponent<Rigidbody>();
  rb->useGravity = false;
  shot->gameObject().addComponent<ContactLog>();
  rb->setVelocity({0, 0, 400});  // 8 units a step
  frames(5);
  EXPECT_LT(shot->transform().position().z, 10);
  EXPECT_EQ(log(shot).count("enter"), 1);
}

}  // namespace
}  // namespace ws::test
