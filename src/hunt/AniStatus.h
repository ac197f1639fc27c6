#pragma once
// One state of an animal's state machine: how it moves on the navigation mesh and animates
// while the state is current. The base does nothing; Walk and Run are the states in play.
#include <cstdint>

#include "core/AniType.h"
#include "core/Status.h"
#include "platform/scene/Ref.h"

namespace ws {

class AINPC;
class Animator;
class FSM;
class NavMeshAgent;

class AniStatus {
 public:
  AniStatus(ws::AniType type, ws::FSM& fsm, ws::AINPC& animal);
  virtual ~AniStatus() = default;
  AniStatus(const AniStatus&) = delete;
  AniStatus& operator=(const AniStatus&) = delete;

  ws::AniType AniType;
  Ref<Animator> _ani;
  Ref<NavMeshAgent> Nav;
  ws::FSM* FSM;
  ws::AINPC* AINPC;
  int32_t anicount = 1;

  ws::Status GetStatus() const { return Status; }

  virtual void Start() {}
  virtual void Info() {}
  virtual void Update() {}
  virtual void Quit() {}

  // The animal has arrived: its agent is enabled, has no path pending and is closer to the
  // end of its path than its stopping distance.
  bool IsMoving() const;

 protected:
  ws::Status Status = ws::Status::Close;
  float WaitTime = 0;
  float Currtime = 0;
  float speed = 0;
  float anispeed = 1;

  float frameTime() const;
  void setPlaybackSpeed(float value) const;
};

}  // namespace ws
