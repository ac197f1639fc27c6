/*
 * Spawns agents on the generated hills, gives them destinations and checks how they travel, stop,
 * turn and recover when disturbed. A destination is only a request at first: the path appears in
 * the next navigation step, so the tests run frames before they read progress. The agent keeps its
 * own position on the mesh and the transform follows it, raised by the base offset, while a
 * transform moved by hand carries the agent along. Tests that loop over cases destroy their agents
 * and run a frame before the next case, so that leftovers do not get in the way.
 */
#include <DetourCrowd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "NavWorld.h"
#include "platform/core/Log.h"

namespace ws::test {
namespace {

using Agent = NavWorld;

TEST_F(Agent, ReachesItsDestinationWithinTheStoppingDistance) {
  NavMeshAgent* deer = spawn(ground(5, 5));
  deer->stoppingDistance = 1;
  ASSERT_TRUE(deer->setDestination(ground(34, 30)));
  EXPECT_TRUE(deer->pathPending()) << "the path is worked out in the navigation step";
  frames(1);
  EXPECT_FALSE(deer->pathPending());
  EXPECT_TRUE(deer->hasPath());

  // The flat distance from (5, 5) to (34, 30) is sqrt(29 * 29 + 25 * 25), about 38.3, so a figure
  // above 35 shows that the whole route is being measured.
  float last = deer->remainingDistance();
  EXPECT_GT(last, 35);
  int falls = 0;
  // At most 40 half seconds, 20 seconds in all; the loop ends early once the agent is within its
  // stopping distance.
  for (int half = 0; half < 40 && deer->remainingDistance() > deer->stoppingDistance; ++half) {
    seconds(0.5f);
    const float now = deer->remainingDistance();
    EXPECT_LE(now, last + 0.01f) << "remaining distance rose at " << half * 0.5f << " s";
    // The comparison adds 1 for each half second in which the distance fell.
    falls += now < last;
    last = now;
  }
  // An agent that never moved would also pass the "never rises" check above, so a minimum number
  // of real falls is asked for.
  EXPECT_GE(falls, 8);
  seconds(1);  // braking
  EXPECT_LE(deer->remainingDistance(), deer->stoppingDistance);
  // Measured from the positions themselves, so a wrong remainingDistance() cannot vouch for the
  // arrival on its own.
  EXPECT_LE(glm::distance(deer->nextPosition(), ground(34, 30)), deer->stoppingDistance + 0.3f);
  EXPECT_LT(glm::length(deer->velocity()), 0.05f) << "it has come to rest";
  const Vec3 rest = deer->transform().position();
  seconds(2);
  EXPECT_LT(glm::distance(deer->transform().position(), rest), 0.01f);
}

// The quick "closer than" answer is always the one the whole path's length gives: before the
// path is there, all along the way and at the end, for limits on both sides of that length.
TEST_F(Agent, RemainingDistanceBelowAgreesWithTheWholePathsLength) {
  NavMeshAgent* deer = spawn(ground(5, 5));
  deer->stoppingDistance = 1;
  ASSERT_TRUE(deer->setDestination(ground(34, 30)));
  // The first pass runs before any frame, while the path is still pending; 50 steps of half a
  // second then cover the walk and the rest at its end.
  for (int step = 0; step < 50; ++step) {
    const float remaining = deer->remainingDistance();
    // With 20 remaining the limits are 0, 0.5, 19.98, 20, 20.02, 21 and 43. The limit 20 itself
    // must answer false, because the comparison is strict.
    for (float limit : {0.0f, 0.5f, remaining * 0.999f, remaining, remaining * 1.001f, remaining + 1, 2 * remaining + 3})
      EXPECT_EQ(deer->remainingDistanceBelow(limit), remaining < limit)
          << "limit " << limit << ", remaining " << remaining << " at step " << step;
    seconds(0.5f);
  }
}

TEST_F(Agent, MovesNoFasterThanItsSpeedAndTheTransformFollows) {
  NavMeshAgent* deer = spawn(ground(5, 20));
  deer->speed = 2;
  deer->setDestination(ground(35, 20));
  float top = 0;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    // Only x and z count here, so climbing or descending a hill does not enter the speed that is
    // compared with the limit.
    top = std::max(top, glm::length(Vec2(deer->velocity().x, deer->velocity().z)));
    // An exact match is asked for in each frame: the transform is the agent's position plus the
    // offset, with no smoothing or lag between them.
    EXPECT_EQ(deer->transform().position(), deer->nextPosition() + Vec3(0, deer->baseOffset, 0));
  }
  // The lower bound proves that the agent really got up to speed; without it a crawling agent
  // would pass the upper bound.
  EXPECT_GT(top, 1.9f);
  EXPECT_LE(top, 2.0f + 1e-3f);
  EXPECT_NEAR(deer->transform().position().x, 5 + 2 * 2, 1.0f) << "about two seconds at 2 units/s";
}

TEST_F(Agent, BaseOffsetLiftsTheTransformAboveTheMesh) {
  // One offset on the mesh, one above and one below, since a negative offset has to work the same
  // way.
  for (float offset : {0.0f, 1.5f, -0.75f}) {
    NavMeshAgent* bird = spawn(ground(20, 20) + Vec3(0, offset, 0));
    bird->baseOffset = offset;
    bird->setDestination(ground(26, 14));
    seconds(1);
    const Vec3 at = bird->transform().position();
    // The mesh height is sampled at the agent's own position, not at the transform, which may be
    // 1.5 units above it and out of the 0.1 reach.
    const float meshY = nav.samplePosition(bird->nextPosition(), 0.1f)->y;
    EXPECT_NEAR(at.y - meshY, offset, 1e-3f) << "offset " << offset;
    // The mesh only approximates the hills, so its height is compared with the terrain formula
    // loosely, while the offset above is held to a thousandth.
    EXPECT_NEAR(bird->nextPosition().y, terrain.height(at.x, at.z), 0.5f);
    engine.destroy(&bird->gameObject());
    frames(1);
  }
}

TEST_F(Agent, ChangingTheBaseOffsetMovesTheTransformOnly) {
  NavMeshAgent* bird = spawn(ground(20, 20));
  frames(1);
  const Vec3 onMesh = bird->nextPosition();
  // A jump of 8 units in the transform's height looks much like somebody moving the object. The
  // agent has to put it down to the offset and keep its place on the mesh.
  bird->baseOffset = -8;
  frames(1);
  EXPECT_NEAR(bird->transform().position().y, onMesh.y - 8, 1e-3f);
  EXPECT_LT(glm::distance(bird->nextPosition(), onMesh), 1e-3f) << "not mistaken for a move by hand";
}

TEST_F(Agent, AStoppedAgentStaysAndResumesOnItsPath) {
  struct Case {
    const char* how;
    bool zeroSpeed, zeroVelocity, zeroAcceleration;
  };
  // The last case takes the acceleration away while the deer is still moving, so it has nothing to
  // brake with and must be brought to rest some other way.
  const Case cases[] = {
      {"stopped, braking", false, false, false},
      {"stopped and halted at once", true, true, true},
      {"stopped with no acceleration left to brake", false, false, true},
  };
  for (const Case& c : cases) {
    NavMeshAgent* deer = spawn(ground(5, 5));
    deer->stoppingDistance = 0.5f;
    deer->setDestination(ground(35, 35));
    // Two seconds of walking first, so that the stop meets an agent in motion.
    seconds(2);
    deer->setStopped(true);
    if (c.zeroSpeed) deer->speed = 0;
    if (c.zeroVelocity) deer->setVelocity(Vec3(0));
    if (c.zeroAcceleration) deer->acceleration = 0;
    // One second is allowed for braking before the reference position is taken; the three seconds
    // after it must show no drift.
    seconds(1);
    const Vec3 held = deer->transform().position();
    seconds(3);
    EXPECT_LT(glm::distance(deer->transform().position(), held), 1e-3f) << c.how;
    EXPECT_LT(glm::length(deer->velocity()), 1e-3f) << c.how;
    EXPECT_TRUE(deer->isStopped());
    EXPECT_TRUE(deer->hasPath()) << c.how << ": the path is kept";

    // No new destination is given, so arriving proves that the old path was kept. Speed and
    // acceleration are set again because a case may have zeroed them. In 15 seconds at 3.5 the
    // deer can cover about 52 units, and the flat distance from start to goal is about 42.
    deer->setStopped(false);
    deer->speed = 3.5f;
    deer->acceleration = 8;
    seconds(15);
    EXPECT_LE(deer->remainingDistance(), 0.5f) << c.how;
    engine.destroy(&deer->gameObject());
    frames(1);
  }
}

TEST_F(Agent, ADestinationOffTheMeshLeadsToTheNearestReachablePoint) {
  addIsland({58, 0, 20}, {8, 8});
  struct Case {
    const char* what;
    Vec3 target;
    Vec3 expected;  // where it should end up
  };
  // The ground ends at 40 but the mesh stops a little short of it, hence 39.2 as the eastern end.
  // The target above the hill is 60 units up and must still lead to the ground beneath it.
  const Case cases[] = {
      {"beyond the east edge", {70, 0, 20}, {39.2f, 0, 20}},
      {"high above a hill", {28, 60, 20}, ground(28, 20)},
      {"on an island no path reaches", {58, 0, 20}, {39.2f, 0, 20}},
  };
  for (const Case& c : cases) {
    NavMeshAgent* deer = spawn(ground(8, 20));
    deer->stoppingDistance = 0.5f;
    // A destination off the mesh is accepted, not refused; the agent heads for the nearest point
    // it can reach.
    ASSERT_TRUE(deer->setDestination(c.target)) << c.what;
    seconds(18);
    EXPECT_FALSE(deer->pathPending()) << c.what;
    EXPECT_LE(deer->remainingDistance(), 0.5f) << c.what;
    // Height is ignored, and the 1.2 allowance has to hold the 0.5 stopping distance as well as
    // the difference between the estimated and the real mesh edge.
    EXPECT_LT(flatDistance(deer->nextPosition(), c.expected), 1.2f)
        << c.what << ": at " << deer->nextPosition().x << ", " << deer->nextPosition().z;
    engine.destroy(&deer->gameObject());
    frames(1);
  }
}

TEST_F(Agent, NothingMovesWhileTimeIsFrozen) {
  NavMeshAgent* deer = spawn(ground(5, 5));
  deer->setDestination(ground(30, 30));
  seconds(1);
  const Vec3 before = deer->transform().position();
  engine.time().setTimeScale(0);
  seconds(2);
  // Compared exactly, with no tolerance: a time scale of 0 must not let even a tiny step through.
  EXPECT_EQ(deer->transform().position(), before);
  engine.time().setTimeScale(1);
  seconds(0.5f);
  // The destination is not set again, so moving on shows that the freeze did not lose it.
  EXPECT_GT(glm::distance(deer->transform().position(), before), 1);
}

TEST_F(Agent, TurnsTowardsWhereItGoesAtItsAngularSpeed) {
  NavMeshAgent* deer = spawn(ground(5, 20));
  deer->angularSpeed = 90;
  deer->acceleration = 100;  // at full speed at once, so only the turn rate limits the heading
  deer->setDestination(ground(35, 20));  // due east, a quarter turn from its forward (+z)
  frames(2);
  const float turned = math::angle(Vec3(0, 0, 1), deer->transform().forward());
  EXPECT_GT(turned, 0.5f);
  // At 60 frames a second this limit is 2 * 90 / 60 = 3 degrees.
  EXPECT_LE(turned, 2 * 90 * kDt + 1e-3f) << "two frames of turning at most";
  // At 90 degrees a second, 1.5 seconds allow 135 degrees, more than the quarter turn needs.
  seconds(1.5f);
  EXPECT_LT(math::angle(Vec3(1, 0, 0), deer->transform().forward()), 3) << "facing east after the turn";
}

TEST_F(Agent, MovingTheTransformOrWarpingMovesTheAgentAndKeepsItsGoal) {
  NavMeshAgent* deer = spawn(ground(5, 5));
  deer->stoppingDistance = 0.5f;
  deer->setDestination(ground(34, 34));
  seconds(1);
  // Set on the transform directly, without telling the agent; the next frame has to notice and
  // move the agent there.
  deer->transform().setPosition(ground(30, 8));
  frames(1);
  EXPECT_LT(flatDistance(deer->nextPosition(), ground(30, 8)), 0.2f);
  // Unlike a moved transform, a warp takes effect at once: position and velocity are checked
  // before another frame runs.
  ASSERT_TRUE(deer->warp(ground(8, 30)));
  EXPECT_LT(flatDistance(deer->transform().position(), ground(8, 30)), 1e-3f);
  EXPECT_LT(glm::length(deer->velocity()), 1e-6f);
  seconds(15);
  EXPECT_LE(deer->remainingDistance(), 0.5f) << "still on its way to the old goal";
  EXPECT_FALSE(deer->warp({300, 0, 300})) << "nowhere to stand";
}

TEST_F(Agent, ADisabledAgentLeavesTheCrowdAndRejoinsWhenEnabled) {
  NavMeshAgent* deer = spawn(ground(5, 5));
  deer->setDestination(ground(30, 30));
  seconds(1);
  EXPECT_EQ(nav.agentCount(), 1);
  // Leaving the crowd is immediate; the count is read without a frame in between.
  deer->setEnabled(false);
  EXPECT_EQ(nav.agentCount(), 0);
  EXPECT_FALSE(deer->isOnNavMesh());
  const Vec3 left = deer->transform().position();
  seconds(1);
  EXPECT_EQ(deer->transform().position(), left);
  Log::startCapture();
  EXPECT_FALSE(deer->setDestination(ground(30, 30)));
  Log::stopCapture();
  // Rejoining is immediate too, but the agent comes back without a path, so the destination must
  // be given again before it walks.
  deer->setEnabled(true);
  EXPECT_TRUE(deer->isOnNavMesh());
  EXPECT_FALSE(deer->hasPath()) << "the old path went with the disable";
  EXPECT_TRUE(deer->setDestination(ground(30, 30)));
  seconds(1);
  EXPECT_GT(glm::distance(deer->transform().position(), left), 1);
}

TEST_F(Agent, AnAgentAwayFromTheMeshWaitsUntilItIsPutOnIt) {
  Log::startCapture();
  // The ground covers 0 to 40 on both axes, so this spot is far from anything to stand on.
  NavMeshAgent* deer = spawn({200, 0, 200});
  frames(2);
  auto lines = Log::captured();
  Log::stopCapture();
  EXPECT_FALSE(deer->isOnNavMesh());
  ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("no navigation mesh near") != std::string::npos; }),
            1)
      << "one warning, not one a frame";
  // No call to the agent is needed: once its transform is on the ground, the next frame places it.
  deer->transform().setPosition(ground(10, 10));
  frames(1);
  EXPECT_TRUE(deer->isOnNavMesh());

  // Enabled away from the mesh and put in its place before the frame runs: nothing to report.
  Log::startCapture();
  NavMeshAgent* hare = spawn({-100, 0, -100}, "Hare");
  hare->transform().setPosition(ground(12, 12));
  frames(1);
  lines = Log::captured();
  Log::stopCapture();
  EXPECT_TRUE(hare->isOnNavMesh());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(Agent, ACrowdLargerThanItsFirstCapacityKeepsEveryAgentGoing) {
  std::vector<NavMeshAgent*> herd;
  // Ten parallel lanes 3 units apart, from z = 4 to z = 31, each walker going straight east.
  for (int i = 0; i < 10; ++i) {
    herd.push_back(spawn(ground(4, 4 + i * 3.0f)));
    herd.back()->stoppingDistance = 1;
    herd.back()->setDestination(ground(34, 4 + i * 3.0f));
  }
  // The walkers are already under way when the others join, so growing the crowd has live paths to
  // preserve.
  seconds(1);
  // The hares get no destination and stand in 12 columns and 10 rows: x runs from 2 to 35 and z
  // from 36 to 38.7, clear of the walkers' lanes. The last, i = 119, falls in column 11 and row 9.
  for (int i = 0; i < 120; ++i) spawn(ground(2 + (i % 12) * 3.0f, 36 + (i / 12) * 0.3f), "Hare");
  EXPECT_EQ(nav.agentCount(), 130);
  for (GameObject* go : engine.allObjects())
    if (auto* a = go->getComponent<NavMeshAgent>()) {
      EXPECT_TRUE(a->isOnNavMesh()) << go->name();
    }
  seconds(15);
  for (NavMeshAgent* a : herd) EXPECT_LE(a->remainingDistance(), 1.0f) << "a walker lost its goal";
}

// Two walkers meet head on and must pass each other, at every steering quality and with or
// without straightening the path; the quality asked for is the one the crowd steers with.
TEST_F(Agent, WalkersPassEachOtherAtEverySteeringQuality) {
  struct Case {
    int avoidanceQuality;
    bool smoothPath;
  };
  const Case cases[] = {{NavMeshAgent::kDefaultAvoidance, true}, {0, false}, {0, true}, {3, false}};
  for (const Case& c : cases) {
    NavMeshAgent* east = spawn(ground(6, 20), "East");
    // The lanes are only 0.2 apart, so two agents walking straight on would pass with their
    // centres 0.2 from each other.
    NavMeshAgent* west = spawn(ground(34, 20.2f), "West");
    for (NavMeshAgent* a : {east, west}) {
      a->stoppingDistance = 0.5f;
      a->avoidanceQuality = c.avoidanceQuality;
      a->smoothPath = c.smoothPath;
    }
    east->setDestination(ground(34, 20));
    west->setDestination(ground(6, 20.2f));
    float closest = 1e9f;
    // 1200 single frames, about 20 seconds, with the distance taken after each one so that a brief
    // overlap is not missed.
    for (int i = 0; i < 60 * 20; ++i) {
      frames(1);
      closest = std::min(closest, flatDistance(east->nextPosition(), west->nextPosition()));
    }
    const std::string what = "quality " + std::to_string(c.avoidanceQuality) + (c.smoothPath ? ", smoothed" : "");
    EXPECT_LE(east->remainingDistance(), 0.5f) << what;
    EXPECT_LE(west->remainingDistance(), 0.5f) << what;
    // The bodies touch when the centres are one radius plus the other apart; 0.2 of overlap is
    // tolerated.
    EXPECT_GE(closest, east->radius + west->radius - 0.2f) << what << ": they walked through each other";
    int steered = 0;
    // In Detour getAgentCount() gives the size of the agent pool, not the number in use, so
    // inactive slots have to be skipped.
    for (int i = 0; i < nav.crowd()->getAgentCount(); ++i) {
      const dtCrowdAgent* ag = nav.crowd()->getAgent(i);
      if (!ag->active) continue;
      EXPECT_EQ(ag->params.obstacleAvoidanceType, c.avoidanceQuality) << what;
      EXPECT_EQ((ag->params.updateFlags & DT_CROWD_OPTIMIZE_VIS) != 0, c.smoothPath) << what;
      ++steered;
    }
    // Without this count the loop would pass if it found no active agent, and a leftover from an
    // earlier case would go unnoticed.
    EXPECT_EQ(steered, 2);
    engine.destroy(&east->gameObject());
    engine.destroy(&west->gameObject());
    frames(1);
  }
}

}  // namespace
}  // namespace ws::test
