/*
 * Runs the wander cycle: Start picks a target and an idle pose, Update waits there and then calls
 * Start again. Quit closes the status, which keeps Update idle until the next Start.
 */
#include "hunt/Walk.h"

#include "core/Constant.h"
#include "hunt/AINPC.h"
#include "hunt/FSM.h"
#include "hunt/NavSampling.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Transform.h"

namespace ws {

Walk::Walk(ws::AniType type, ws::FSM& fsm, ws::AINPC& animal) : AniStatus(type, fsm, animal) {
  speed = animal.Walk.speed;
  anispeed = animal.Walk.anispeed;
  anicount = animal.Walk.count;
  WaitTime = animal.Walk.waitTime;
}

void Walk::Start() {
  if (NavMeshAgent* agent = Nav.get()) agent->speed = speed;
  Status = ws::Status::Active;
  const float dir = AINPC->Walk.Dir;
  Vec3 target = NavSampling::GetNearRandomPositionOnNavmesh_LimitRadius(AINPC->transform().position(), dir,
                                                                        AINPC->StartPos, dir, dir * 0.5f);
  AINPC->SetAgentDestination(target, speed);
  setPlaybackSpeed(anispeed);
  IdleIndex = FSM->GetIdleIndex();
}

void Walk::Update() {
  if (Status != ws::Status::Active) return;
  // Comes before the IsMoving test so that a bird descends on every active update, not just during
  // the wait.
  Land();
  if (!IsMoving()) return;
  // The clamp makes the timer end exactly on WaitTime. With a wait of 4 and IdleIndex 3, the
  // parameter is 1.5 after one second and stays at 3 from the second on. A wait of 0 goes straight
  // to the next walk and never reaches the division.
  Currtime = math::clamp(Currtime + frameTime(), 0, WaitTime);
  if (Currtime < WaitTime) {
    float t = math::clamp01(Currtime / (WaitTime * 0.5f));
    if (Animator* a = _ani.get()) a->setFloat(Constant::Idel, math::lerp(0.0f, static_cast<float>(IdleIndex), t));
  } else {
    Currtime = 0;
    Start();
  }
}

// A bird that flew comes back down to walk on the ground.
void Walk::Land() {
  NavMeshAgent* agent = Nav.get();
  if (!agent || !AINPC->_nPC || AINPC->_nPC->Birds != 1 || agent->baseOffset <= 0) return;
  agent->baseOffset = math::moveTowards(agent->baseOffset, 0, kLandingSpeed * frameTime());
}

void Walk::Quit() {
  Status = ws::Status::Close;
  Currtime = 0;
}

}  // namespace ws
