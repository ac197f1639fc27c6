#pragma once
// An animal's state machine: its states by kind and the one that is current. The animal maps
// its behaviour status onto a state kind every frame; switching to the current kind does
// nothing, so only changes act.
#include <cstdint>
#include <map>
#include <memory>

#include "core/AniType.h"
#include "platform/scene/Ref.h"

namespace ws {

class AINPC;
class AniStatus;
class Animator;
class NavMeshAgent;

class FSM {
 public:
  FSM(ws::AINPC& animal, Animator* animator, NavMeshAgent* agent);
  ~FSM();
  FSM(const FSM&) = delete;
  FSM& operator=(const FSM&) = delete;

  Ref<Animator> ani;
  Ref<NavMeshAgent> navMeshAgent;
  ws::AINPC* AINPC;
  AniStatus* currAniStatus = nullptr;

  // Builds the four states (Standby, Walk, Run, Attack) from the animal's tuning as it is now.
  void Loadinfo();
  // Leaves the current state and starts the one of `aniType`, unless that one is current.
  void CutStatus(ws::AniType aniType);
  // Forgets the current state without leaving it, so the next CutStatus starts afresh.
  void ResetStatus() { currAniStatus = nullptr; }
  void Update();
  // A random idle pose in [0, idel.count).
  int32_t GetIdleIndex() const;

  AniStatus* state(ws::AniType aniType) const;

 private:
  std::map<ws::AniType, std::unique_ptr<AniStatus>> anistatusDic;
};

}  // namespace ws
