#include "hunt/Run.h"

#include "core/GameManager.h"
#include "hunt/AINPC.h"
#include "hunt/NavSampling.h"
#include "hunt/WaveManager.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

Run::Run(ws::AniType type, ws::FSM& fsm, ws::AINPC& animal) : AniStatus(type, fsm, animal) {
  speed = animal.Run.speed;
  anispeed = animal.Run.anispeed;
  anicount = animal.Run.count;
  if (animal._nPC && animal._nPC->Birds == 1) randombaseOffset = Engine::get().random().range(-10.0f, -7.0f);
}

Vec3 Run::playerFacing() const {
  if (GameObject* rig = GameManager::Get()->weapon.get()) return rig->transform().forward();
  if (WaveManager* waves = WaveManager::Current())
    if (Transform* point = waves->PlayerPoint()) return point->forward();
  return AINPC->transform().forward();
}

void Run::Start() {
  Status = ws::Status::Active;
  const float dir = AINPC->Run.Dir;
  Vec3 target = NavSampling::GetNearRandomPositionOnNavmesh(AINPC->transform().position(), dir, playerFacing(),
                                                            dir * 0.5f);
  AINPC->SetAgentDestination(target, speed);
  setPlaybackSpeed(anispeed);
}

void Run::Update() {
  if (Status != ws::Status::Active) return;
  // Counted in physics steps, once per update: the height change happens during the first
  // second of each flight. The drawn offset is the bird's depth below its flying transform,
  // so the transform (and the collider that can be shot) flies that far above the ground.
  lerpTime += Engine::get().time().fixedDeltaTime();
  if (lerpTime <= 1) {
    baseOffset = math::lerp(baseOffset, -randombaseOffset, lerpTime);
    if (NavMeshAgent* agent = Nav.get()) agent->baseOffset = baseOffset;
  }
  if (!IsMoving()) return;
  Currtime += frameTime();
  const float wait = AINPC->Run.waitTime;
  if (AINPC->_nPC && AINPC->_nPC->Birds == 1) Currtime = wait + 1;
  if (Currtime > wait && IsMoving()) {
    Start();
    Currtime = 0;
  }
}

void Run::Quit() {
  Status = ws::Status::Close;
  Currtime = 0;
  // A bird lands when it calms (the walk brings it down) and climbs again on its next flight.
  lerpTime = 0;
  if (NavMeshAgent* agent = Nav.get()) baseOffset = agent->baseOffset;
}

}  // namespace ws
