#pragma once
// One animal of a hunt: its hit points, score and behaviour status. Set up by the wave manager
// at spawn (m_start), driven by it once a frame (M_Update), hit by the player's weapons
// (Damage). It decides after each hit whether the animal dies, bolts or wanders on, and maps
// its status onto its state machine.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Damageable.h"
#include "core/NPC.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class AnimalPlaySound;
class Animator;
class BoxCollider;
class Rigidbody;
class FSM;
class GameObject;
class NavMeshAgent;

class AINPC : public Damageable {
 public:
  enum class AiStatus : int32_t { Idle = 0, Wander = 1, Flee = 2, Attack = 3, Dead = 4 };

  // Tuning of one state kind.
  struct StateTuning {
    float speed = 1;     // agent speed
    float anispeed = 1;  // animation playback speed
    int32_t count = 1;   // animation variants (idle poses for the idle tuning)
    float waitTime = 4;  // seconds to linger after arriving
    float Dir = 10;      // how far targets lie
  };

  AINPC();
  ~AINPC() override;

  StateTuning idel;
  StateTuning Walk;
  StateTuning Run;
  StateTuning Attack;
  bool isNewKind = false;  // of the level's new kind: half damage, its own kill tip
  AiStatus aiStatus = AiStatus::Idle;
  Ref<ws::Rigidbody> Rigidbody;  // added when a water animal dies
  Ref<NavMeshAgent> agent;
  float currHP = 100;
  std::shared_ptr<ws::NPC> _nPC;
  Vec3 StartPos{0};     // where it was placed: the centre of its wandering
  bool IsEnable = false;  // set in a template to leave the animal undriven
  int32_t score_ = 0;

  // Spawn set-up, before the animal is placed and activated.
  void m_start();
  void LoadInfo();
  void M_Update();
  // A shot's hit: the zone's multiplier (a Realistic shot) comes first, then the damage upgrade
  // the shot carries and the usual rules.
  void Damage(const Hit& hit) override;
  // A hit of `damage` points dealt from `target` by this engine's player (with their damage
  // upgrade), striking the hit zone named `zone` when one is named.
  void Damage(Transform& target, float damage, const std::string& zone = {});
  // The animal fell to its first hit, and that hit struck a vital zone.
  bool CleanVitalKill() const { return cleanVitalKill_; }
  // The feedback text of the zone that killed it ("Heart shot"); empty without a zone.
  const std::string& KillFeedback() const { return killFeedback_; }
  // The animal's speeds are scaled by this from a slowing hit on (a leg hit).
  float speedFactor = 1;
  void SetAgentDestination(Vec3 targetPos, float speed);
  float GetHpRatio() const;
  // Arrived: the agent is enabled, has no path pending and is within its stopping distance.
  bool IsMoving() const;
  void CutAi(AiStatus status);

  // The object of the transform passed with the last hit.
  GameObject* target() const;
  ws::FSM* fsm() const { return fSM.get(); }
  Animator* animator() const;
  BoxCollider* boxCollider() const;

  void start() override;
  void onCollisionEnter(const Collision& collision) override;
  void onCollisionStay(const Collision& collision) override;

 private:
  void ApplyStatus();
  void Die();
  // Leaves a fallen land animal on the ground under it.
  void SettleOnGround();
  // A sinking water animal has touched bottom: it stops there.
  void LieStill();

  Ref<BoxCollider> box;
  Ref<ws::AnimalPlaySound> AnimalPlaySound;
  Ref<Animator> _ani;
  Ref<GameObject> target_;
  std::unique_ptr<ws::FSM> fSM;
  bool IsMove = false;
  int hits_ = 0;
  bool cleanVitalKill_ = false;
  std::string killFeedback_;
};

}  // namespace ws
