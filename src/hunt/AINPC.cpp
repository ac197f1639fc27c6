/*
 * Runs one animal from spawn to its final resting place. m_start finds the components, fills the
 * tunings and builds the state machine; M_Update then advances that machine, halts the agent on
 * arrival and maps aiStatus onto a state. Damage lowers the hit points and may change aiStatus,
 * which reaches the machine at the next M_Update. Die switches the agent off, then lays a land
 * animal on the terrain or gives a water animal a body that sinks until a collision stops it.
 */
#include "hunt/AINPC.h"

#include <algorithm>

#include "audio/AudioMgr.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "hunt/AnimalDetail.h"
#include "hunt/AnimalPlaySound.h"
#include "hunt/FSM.h"
#include "hunt/GroundProbe.h"
#include "core/HitZone.h"
#include "hunt/HuntHud.h"
#include "core/HuntMode.h"
#include "core/GameTables.h"
#include "hunt/NpcPoint.h"
#include "hunt/WaveManager.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

// Defined here, where FSM is a complete type, because the unique_ptr member needs that to destroy
// it.
AINPC::AINPC() = default;
AINPC::~AINPC() = default;

void AINPC::m_start() {
  GameObject& go = gameObject();
  box = go.getComponent<BoxCollider>();
  agent = go.getComponent<NavMeshAgent>();
  ws::AnimalPlaySound* sound = go.getComponent<ws::AnimalPlaySound>();
  AnimalPlaySound = sound ? sound : go.addComponent<ws::AnimalPlaySound>();

  if (NavMeshAgent* a = agent.get()) {
    a->stoppingDistance = 2;
    a->angularSpeed = 250;
    if (_nPC && _nPC->Fish == 1) a->baseOffset = engine().random().range(-3.0f, 3.5f);
  }

  _ani = go.getComponentInChildren<Animator>(true);
  aiStatus = AiStatus::Wander;

  idel.speed = 0;
  Attack.speed = 0;
  if (WaveManager* waves = WaveManager::Current(); waves && waves->NpcPoint)
    Walk.Dir = 2 * waves->NpcPoint->randomRange;
  Walk.speed = 1;
  Run.Dir = 50;
  Run.speed = 4;

  // The tunings above must be filled in first, since Loadinfo builds the states from them.
  fSM = std::make_unique<ws::FSM>(*this, _ani.get(), agent.get());
  fSM->Loadinfo();

  // Level 40 gives 50 + 2 * 2 = 54. The record keeps this starting value, against which GetHpRatio
  // and the flee test measure currHP.
  float hp = static_cast<float>(50 + 2 * (GameManager::Get()->level / 20));
  currHP = hp;
  if (_nPC) _nPC->HP = hp;

  go.setTag(Constant::NpcTag);
  go.setLayer(Constant::Npclayer);
  HitZone::SetActive(go, HuntMode::IsRealistic(engine()));
}

GameObject* AINPC::target() const { return target_.get(); }
Animator* AINPC::animator() const { return _ani.get(); }
BoxCollider* AINPC::boxCollider() const { return box.get(); }

// Call it once the animal stands at its spawn place, which m_start runs too early to know.
void AINPC::LoadInfo() { StartPos = transform().position(); }

void AINPC::start() { CutAi(aiStatus); }

void AINPC::M_Update() {
  // Returning here for a dead animal also keeps ApplyStatus from setting the Dead trigger again
  // every frame.
  if (IsEnable || aiStatus == AiStatus::Dead) return;
  if (Animator* a = _ani.get()) {
    float agentSpeed = agent ? agent->speed : 0;
    // With Walk.speed at 1, an agent speed of 0 gives 0, 1 gives 0.5 and 4 gives 1.
    float blend = agentSpeed == 0 ? 0.0f : (agentSpeed > Walk.speed ? 1.0f : 0.5f);
    a->setFloat(Constant::ColliderVector, blend);
  }
  if (fSM) fSM->Update();
  // SetAgentDestination arms IsMove, so the halt runs once per destination. IsMoving is true on
  // arrival and only with an agent, hence no null check below.
  if (IsMove && IsMoving()) {
    IsMove = false;
    NavMeshAgent* a = agent.get();
    a->speed = 0;
    a->setVelocity(Vec3(0));
    a->acceleration = 0;
    a->setStopped(true);
  }
  ApplyStatus();
}

void AINPC::CutAi(AiStatus status) {
  if (!fSM) return;
  switch (status) {
    case AiStatus::Idle: fSM->CutStatus(AniType::Idle); break;
    case AiStatus::Wander: fSM->CutStatus(AniType::Walk); break;
    case AiStatus::Flee: fSM->CutStatus(AniType::Run); break;
    case AiStatus::Attack: fSM->CutStatus(AniType::Attack); break;
    default: break;
  }
}

void AINPC::ApplyStatus() {
  switch (aiStatus) {
    case AiStatus::Idle:
    case AiStatus::Wander:
    case AiStatus::Flee: CutAi(aiStatus); break;
    case AiStatus::Dead:
      if (Animator* a = _ani.get()) a->setTrigger(Constant::Dead);
      break;
    case AiStatus::Attack: break;
  }
}

void AINPC::Damage(Transform& from, float damage, const std::string& zone) {
  Hit hit;
  hit.from = &from;
  hit.damage = damage;
  hit.damageLevel = GameManager::Get()->attributeDamage_Lv();
  hit.zone = zone;
  Damage(hit);
}

void AINPC::Damage(const Hit& hit) {
  if (AudioMgr::_instance) AudioMgr::_instance->PlayHit(transform());
  if (hit.from) target_ = &hit.from->gameObject();
  // Die leaves currHP at 0, so a later hit still sounds and updates the target but cannot kill
  // twice.
  if (currHP <= 0) return;

  const HitZoneData* zoneData =
      hit.zone.empty() || !GameTables::GameDB ? nullptr : GameTables::GameDB->FindHitZone(hit.zone);
  float damage = hit.damage;
  if (zoneData) damage *= zoneData->Multiplier;
  const bool firstHit = hits_++ == 0;

  // Each level above 1 adds 2%: 10 damage doubled by its zone is 20, level 6 makes it 22, and a
  // new kind takes 11.
  float d = damage + damage * (static_cast<float>((hit.damageLevel - 1) * 2) / 100.0f);
  if (isNewKind) d *= 0.5f;

  if (HuntHud* hud = HuntHud::Current()) {
    hud->ShowDamageText(d, &transform());
    hud->ShowZoneText(zoneData ? zoneData->Feedback : std::string());
  }
  if (WaveManager* waves = WaveManager::Get()) waves->Flee(transform());

  if (d >= currHP) {
    cleanVitalKill_ = firstHit && zoneData && zoneData->Vital != 0;
    if (zoneData) killFeedback_ = zoneData->Feedback;
    Die();
    return;
  }
  // The strongest slowing stays: 0.6 followed by 0.8 remains 0.6. It takes effect at the next
  // SetAgentDestination.
  if (zoneData) speedFactor = std::min(speedFactor, zoneData->SpeedFactor);
  if (ws::AnimalPlaySound* sound = AnimalPlaySound.get()) sound->Eating();
  currHP -= d;
  if (SaveManager::Get()->PlayerInfo.Level > 10) {
    if (_nPC && currHP <= _nPC->HP * 0.5f) aiStatus = AiStatus::Flee;
  } else {
    // Without the reset, CutStatus would ignore a switch to Walk while Walk is current; this way
    // each hit makes the animal start wandering afresh.
    if (fSM) fSM->ResetStatus();
    aiStatus = AiStatus::Wander;
  }
}

void AINPC::Die() {
  currHP = 0;
  AnimalDetail::restore(*this);  // its fall plays in full wherever it lies
  if (NavMeshAgent* a = agent.get()) a->setEnabled(false);
  if (BoxCollider* b = box.get()) b->setEnabled(false);
  HitZone::SetActive(gameObject(), false);
  if (_nPC && _nPC->Fish == 1) {
    ws::Rigidbody* body = gameObject().getComponent<ws::Rigidbody>();
    Rigidbody = body ? body : gameObject().addComponent<ws::Rigidbody>();
    // The box goes back on because the collision that ends the sinking needs it.
    if (BoxCollider* b = box.get()) b->setEnabled(true);
  } else {
    SettleOnGround();
  }
  aiStatus = AiStatus::Dead;
  ApplyStatus();
  if (WaveManager* waves = WaveManager::Get()) waves->RemoveNpc(this);
  if (ws::AnimalPlaySound* sound = AnimalPlaySound.get()) sound->Death();
}

void AINPC::SettleOnGround() {
  Vec3 p = transform().position();
  // With no terrain below, the animal stays at the height where it died.
  if (auto ground = GroundProbe::heightAt(engine(), p)) transform().setPosition(Vec3(p.x, *ground, p.z));
}

void AINPC::SetAgentDestination(Vec3 targetPos, float speed) {
  IsMove = true;
  NavMeshAgent* a = agent.get();
  if (!a) return;
  // Arrival in M_Update stopped the agent and zeroed its speed and acceleration, so all three are
  // restored here.
  a->setStopped(false);
  a->speed = speed * speedFactor;
  a->acceleration = speed * speedFactor;
  a->setDestination(targetPos);
}

float AINPC::GetHpRatio() const { return _nPC ? currHP / _nPC->HP : 0.0f; }

bool AINPC::IsMoving() const {
  NavMeshAgent* a = agent.get();
  // While a path is pending, the remaining distance does not yet describe it and could pass for an
  // arrival.
  return a && a->isActiveAndEnabled() && !a->pathPending() && a->remainingDistanceBelow(a->stoppingDistance);
}

void AINPC::onCollisionEnter(const Collision&) {
  if (aiStatus == AiStatus::Dead) LieStill();
}

// Catches a contact that began before the animal was marked dead.
void AINPC::onCollisionStay(const Collision&) {
  if (aiStatus == AiStatus::Dead) LieStill();
}

void AINPC::LieStill() {
  if (ws::Rigidbody* body = Rigidbody.get()) {
    body->useGravity = false;
    // Without its box the body would keep sinking at the speed it had: it stays on the bed.
    body->setVelocity(Vec3(0));
    body->isKinematic = true;
  }
  if (BoxCollider* b = box.get()) b->setEnabled(false);
}

}  // namespace ws
