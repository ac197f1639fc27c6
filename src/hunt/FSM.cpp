/*
 * Owns an animal's states and passes each update to the current one. Loadinfo has to run before
 * CutStatus can find a state, and while none is current Update does nothing.
 */
#include "hunt/FSM.h"

#include "hunt/AINPC.h"
#include "hunt/AniStatus.h"
#include "hunt/Attack.h"
#include "hunt/Run.h"
#include "hunt/Standby.h"
#include "hunt/Walk.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Engine.h"

namespace ws {

FSM::FSM(ws::AINPC& animal, Animator* animator, NavMeshAgent* agent)
    : ani(animator), navMeshAgent(agent), AINPC(&animal) {}

FSM::~FSM() = default;

void FSM::Loadinfo() {
  // Cleared first, because emptying the map destroys the state it points to.
  currAniStatus = nullptr;
  anistatusDic.clear();
  anistatusDic[AniType::Idle] = std::make_unique<Standby>(AniType::Idle, *this, *AINPC);
  anistatusDic[AniType::Walk] = std::make_unique<Walk>(AniType::Walk, *this, *AINPC);
  anistatusDic[AniType::Run] = std::make_unique<Run>(AniType::Run, *this, *AINPC);
  anistatusDic[AniType::Attack] = std::make_unique<Attack>(AniType::Attack, *this, *AINPC);
}

void FSM::CutStatus(ws::AniType aniType) {
  if (currAniStatus && currAniStatus->AniType == aniType) return;
  // After ResetStatus there is no current state, so the old one gets no Quit.
  if (currAniStatus) currAniStatus->Quit();
  auto it = anistatusDic.find(aniType);
  if (it == anistatusDic.end()) return;
  it->second->Start();
  // Set after Start, so during Start the previous state still counts as current.
  currAniStatus = it->second.get();
}

void FSM::Update() {
  if (currAniStatus) currAniStatus->Update();
}

int32_t FSM::GetIdleIndex() const { return Engine::get().random().range(0, AINPC->idel.count); }

AniStatus* FSM::state(ws::AniType aniType) const {
  auto it = anistatusDic.find(aniType);
  return it == anistatusDic.end() ? nullptr : it->second.get();
}

}  // namespace ws
