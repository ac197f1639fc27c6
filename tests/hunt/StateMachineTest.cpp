/*
 * Drives one animal's state machine frame by frame and checks its effect on the navigation target,
 * the idle blend and the agent's height. A test spawns its animal through hunt(), then either
 * calls CutStatus and ResetStatus directly or sets aiStatus and steps a frame so that the animal's
 * own update picks the state. A changed agent destination is the sign that a state has begun a new
 * leg. The bolting tests put the rig into GameManager's weapon first, because a bolt takes its
 * direction from that object's facing.
 */
#include <gtest/gtest.h>

#include "HuntWorld.h"
#include "hunt/AniStatus.h"
#include "hunt/Walk.h"

namespace ws::test {
namespace {

class StateMachine : public HuntWorld {
 protected:
  // The tables go in before startHunt, whose frames spawn the wave from them. A kind with Fish at
  // 1 is drawn on scene_4 and not on Scene_1, so the scene follows the kind; front() relies on at
  // least one animal having spawned.
  AINPC* hunt(std::shared_ptr<NPC> k = kind(1, -1), int P = 1) {
    useKinds({k});
    startHunt(P, 1, 1, k->Fish == 1 ? "scene_4" : "Scene_1");
    return animals().front();
  }
  float idle(AINPC* a) { return a->animator()->getFloat(Constant::Idel); }
  // Frames until the animal has arrived (seen after a frame, as its next update will see it).
  void arrive(AINPC* a) { ASSERT_TRUE(framesUntil([&] { return a->IsMoving(); })); }
};

// Switching to the running kind is a no-op, so the old target survives the frame. Once ResetStatus
// has cleared the current state, the same call starts Walk afresh and a new target is drawn.
TEST_F(StateMachine, SwitchingToTheCurrentKindKeepsTheWalkUntilReset) {
  AINPC* a = hunt();
  FSM* fsm = a->fsm();
  ASSERT_EQ(fsm->currAniStatus, fsm->state(AniType::Walk));
  const Vec3 target = a->agent->destination();
  fsm->CutStatus(AniType::Walk);
  frames(1);
  EXPECT_EQ(a->agent->destination(), target);
  fsm->ResetStatus();
  EXPECT_EQ(fsm->currAniStatus, nullptr);
  EXPECT_EQ(fsm->state(AniType::Walk)->GetStatus(), Status::Active);  // reset does not leave it
  fsm->CutStatus(AniType::Walk);
  frames(1);
  EXPECT_NE(a->agent->destination(), target);
  EXPECT_EQ(fsm->currAniStatus, fsm->state(AniType::Walk));
}

// A non-null currAniStatus does not prove that a state is running: after a switch to a kind
// without one, it still points at the closed Walk. A later switch to Run works normally.
TEST_F(StateMachine, SwitchingToAKindWithoutStateLeavesTheOldOneCurrentButClosed) {
  AINPC* a = hunt();
  FSM* fsm = a->fsm();
  a->IsEnable = true;  // keep the animal's own mapping out of the way
  fsm->CutStatus(AniType::One);
  EXPECT_EQ(fsm->currAniStatus, fsm->state(AniType::Walk));
  EXPECT_EQ(fsm->currAniStatus->GetStatus(), Status::Close);
  fsm->CutStatus(AniType::Run);
  EXPECT_EQ(fsm->currAniStatus, fsm->state(AniType::Run));
  EXPECT_EQ(fsm->currAniStatus->GetStatus(), Status::Active);
  for (AniType t : {AniType::Idle, AniType::Walk, AniType::Run, AniType::Attack})
    EXPECT_NE(fsm->state(t), nullptr);
}

TEST_F(StateMachine, TheIdlePoseBlendsInOverHalfTheWaitThenTheWalkGoesOn) {
  AINPC* a = hunt();
  arrive(a);
  // Sets the pose by hand so that the blend has a known end value. It rises by one per second: 30
  // frames give 0.5, 120 frames give 2, and then it holds.
  static_cast<Walk*>(a->fsm()->state(AniType::Walk))->IdleIndex = 2;
  const Vec3 target = a->agent->destination();
  // Rows: frames lingered so far (1/60 s each) and the idle value then.
  const std::pair<int, float> rows[] = {{30, 0.5f}, {60, 1}, {90, 1.5f}, {120, 2}, {200, 2}, {238, 2}};
  int lingered = 0;
  for (auto [at, expected] : rows) {
    frames(at - lingered);
    lingered = at;
    EXPECT_NEAR(idle(a), expected, 1e-3) << "after " << at << " frames";
    EXPECT_EQ(a->agent->destination(), target) << "after " << at << " frames";
  }
  // The wait is about 240 frames, so the target still stands at frame 238 and has changed by frame
  // 242.
  frames(4);
  EXPECT_NE(a->agent->destination(), target);
}

TEST_F(StateMachine, WithOneIdlePoseTheBlendStaysAtZero) {
  auto hare = kind(1, -1);
  hare->NpcName = "Hare";  // its template has one idle pose
  AINPC* a = hunt(hare);
  ASSERT_EQ(a->idel.count, 1);
  for (int stop = 0; stop < 3; ++stop) {
    arrive(a);
    // 250 frames outlast the wait of about 240, so the check runs through the whole stop and into
    // the next walk.
    for (int i = 0; i < 250; ++i) {
      frames(1);
      ASSERT_EQ(idle(a), 0) << "stop " << stop << ", frame " << i;
    }
  }
}

TEST_F(StateMachine, ABoltGoesAlongThePlayersFacing) {
  AINPC* a = hunt(kind(1, -1), 11);
  GameObject* rig = WaveManager::Current()->Gun();
  for (float yaw : {0.0f, 90.0f, -45.0f}) {
    SCOPED_TRACE("facing yaw " + std::to_string(yaw));
    rig->transform().setRotation(math::euler(0, yaw, 0));
    GameManager::Get()->weapon = rig;
    a->transform().setPosition(Vec3(0, 0, 0));
    frames(1);
    // Clears the current state so that Flee starts a new bolt for this yaw instead of continuing
    // an earlier one.
    a->fsm()->ResetStatus();
    a->aiStatus = AINPC::AiStatus::Flee;
    frames(1);
    Vec3 to = a->agent->destination() - a->transform().position();
    Vec3 facing = rig->transform().forward();
    // The dot product is the length of the bolt along the facing, 25 to 50 units; what remains
    // after subtracting it is sideways drift. One unit of slack covers the snap to the mesh.
    float along = glm::dot(Vec2(to.x, to.z), Vec2(facing.x, facing.z));
    EXPECT_GE(along, 25 - 1.0f);
    EXPECT_LE(along, 50 + 1.0f);
    EXPECT_LT(glm::length(Vec2(to.x, to.z) - along * Vec2(facing.x, facing.z)), 1.0f);
    a->aiStatus = AINPC::AiStatus::Wander;
  }
}

TEST_F(StateMachine, AFleeingAnimalRestsBeforeItBoltsAgainButABirdTakesOffAtOnce) {
  const std::pair<float, int> cases[] = {{0, 240}, {1, 1}};  // Birds, frames from arrival to a new target
  for (auto [birds, frames_] : cases) {
    SCOPED_TRACE(birds == 1 ? "bird" : "deer");
    freshWorld();
    AINPC* a = hunt(kind(1, -1, -1, birds), 11);
    a->transform().setPosition(Vec3(0, 0, -80));
    GameManager::Get()->weapon = WaveManager::Current()->Gun();
    a->aiStatus = AINPC::AiStatus::Flee;
    frames(1);
    arrive(a);
    const Vec3 target = a->agent->destination();
    int n = 0;
    // The cap of 400 ends the loop if no new target ever comes, and the range check below then
    // fails.
    while (a->agent->destination() == target && n < 400) {
      frames(1);
      ++n;
    }
    if (birds == 1) {
      EXPECT_EQ(n, 1);
    } else {
      EXPECT_GE(n, frames_ - 1);
      EXPECT_LE(n, frames_ + 2);
    }
  }
}

TEST_F(StateMachine, ABirdClimbsDuringTheFirstSecondOfEachFlightAndLandsWhenItCalms) {
  struct Case {
    const char* what;
    float fish, birds;
  };
  for (Case c : {Case{"bird", -1, 1}, Case{"deer", -1, 0}, Case{"fish", 1, 0}}) {
    SCOPED_TRACE(c.what);
    freshWorld();
    AINPC* a = hunt(kind(1, -1, c.fish, c.birds), 11);
    if (c.fish == 1) {
      EXPECT_GE(a->agent->baseOffset, -3);
      EXPECT_LE(a->agent->baseOffset, 3.5f);
    } else {
      EXPECT_EQ(a->agent->baseOffset, 0);
    }
    GameManager::Get()->weapon = WaveManager::Current()->Gun();
    a->aiStatus = AINPC::AiStatus::Flee;
    frames(2);  // the state starts, then updates once
    float previous = a->agent->baseOffset;
    if (c.fish == 1) {
      EXPECT_EQ(previous, 0) << "a fleeing fish swims at the mesh";
    }
    // With the two frames above this makes 56, just under a second, by which time the climb must
    // have reached its top.
    for (int i = 1; i < 55; ++i) {
      frames(1);
      if (c.birds == 1) {
        EXPECT_GE(a->agent->baseOffset, previous);
      }
      previous = a->agent->baseOffset;
    }
    const float settled = a->agent->baseOffset;
    if (c.birds == 1) {
      EXPECT_GE(settled, 7);
      EXPECT_LE(settled, 10);
    } else {
      EXPECT_EQ(settled, 0);
    }
    // Calm again, a bird lands; its next flight climbs to the same height.
    a->aiStatus = AINPC::AiStatus::Wander;
    seconds(3);
    // Holds for the fish too: after a flight it stays at the mesh and does not return to its
    // starting depth.
    EXPECT_EQ(a->agent->baseOffset, 0);
    a->aiStatus = AINPC::AiStatus::Flee;
    frames(60);
    EXPECT_EQ(a->agent->baseOffset, settled);
  }
}

}  // namespace
}  // namespace ws::test
