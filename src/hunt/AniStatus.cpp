/*
 * Gives the states their shared parts: the animator and agent copied from the state machine at
 * construction, and shortcuts to the animal's arrival test, the frame time and the playback speed.
 */
#include "hunt/AniStatus.h"

#include "hunt/AINPC.h"
#include "hunt/FSM.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Engine.h"

namespace ws {

AniStatus::AniStatus(ws::AniType type, ws::FSM& fsm, ws::AINPC& animal)
    : AniType(type), _ani(fsm.ani), Nav(fsm.navMeshAgent), FSM(&fsm), AINPC(&animal) {}

bool AniStatus::IsMoving() const { return AINPC->IsMoving(); }

float AniStatus::frameTime() const { return Engine::get().time().deltaTime(); }

void AniStatus::setPlaybackSpeed(float value) const {
  if (Animator* a = _ani.get()) a->speed = value;
}

}  // namespace ws
