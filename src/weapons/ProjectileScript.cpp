/*
 * Flight and explosion of a launched projectile. m_Start gives the launch push and arms the
 * lifetime; physics steps turn the body along its path and start the self-destruct timer once; a
 * collision sets off the blast, which hurts, pushes or flags what lies within the radius.
 * hasCollided ties the two endings together: it allows a single collision blast and keeps the
 * timer from adding its own effect later. After either ending the object stays for a moment,
 * hidden, until its removal.
 */
#include "weapons/ProjectileScript.h"

#include "audio/AudioMgr.h"
#include "core/Constant.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "weapons/ExplosiveBarrelScript.h"
#include "weapons/GasTankScript.h"
#include "weapons/TargetScript.h"

namespace ws {

namespace {
// A struck target that has not fallen yet falls now.
void knockDown(GameObject& go) {
  if (!go.compareTag("Target")) return;
  TargetScript* target = go.getComponentInParent<TargetScript>();
  // Explode and Blast can both reach the same target for one rocket; this test lets the fall play
  // once.
  if (!target || target->isHit) return;
  target->PlayMotion("target_down");
  target->isHit = true;
}
}  // namespace

void ProjectileScript::m_Start() {
  RaisePitch(AudioSource.get(), valueTime);
  // With useConstantForce on, the launch push is left out and fixedUpdate supplies the thrust.
  if (!useConstantForce && isUseFore)
    if (Rigidbody* body = getComponent<Rigidbody>()) body->addForce(transform().forward() * force, ForceMode::Force);
  startRoutine(DestroyAfter(despawnTime));
}

void ProjectileScript::fixedUpdate() {
  // With isUseFore off the self-destruct timer is not started either, which leaves a collision or
  // despawnTime to end the projectile.
  if (!isUseFore) return;
  Rigidbody* body = getComponent<Rigidbody>();
  if (body) {
    const Vec3 v = body->velocity();
    // A body at rest has no direction to face, so it keeps its rotation.
    if (glm::dot(v, v) > 0) body->setRotation(math::lookRotation(v));
    if (useConstantForce && !hasStartedExplode) body->addForce(transform().forward() * constantForceSpeed);
  }
  if (!hasStartedExplode) {
    hasStartedExplode = true;
    startRoutine(ExplodeSelf());
  }
}

Routine ProjectileScript::ExplodeSelf() {
  co_await Wait::seconds(explodeAfter);
  // Running out of time shows the effect but does not call Blast, so this path itself deals no
  // damage and no push.
  if (!hasCollided && explosionTemplate)
    engine().instantiate(*explosionTemplate.tpl, transform().position(), transform().rotation());
  GoQuiet();
  co_await Wait::seconds(destroyDelay);
  engine().destroy(&gameObject());
}

void ProjectileScript::GoQuiet() {
  // The object must live on for its removal routines, so it is hidden instead of destroyed. Being
  // kinematic stops forces from moving it, and the box as a trigger no longer blocks other bodies.
  for (MeshRenderer* mesh : gameObject().getComponentsInChildren<MeshRenderer>()) mesh->setEnabled(false);
  if (Rigidbody* body = getComponent<Rigidbody>()) body->isKinematic = true;
  if (BoxCollider* box = getComponent<BoxCollider>()) box->isTrigger = true;
  if (usesParticles) {
    if (ParticleSystem* flame = flameParticles.get()) flame->stop();
    if (ParticleSystem* smoke = smokeParticles.get()) smoke->stop();
  }
}

void ProjectileScript::onCollisionEnter(const Collision& collision) {
  // One blast per rocket, however many colliders it touches in its last step.
  if (hasCollided) return;
  if (AudioMgr::_instance)
    if (ws::AudioSource* music = AudioMgr::_instance->_bgAudio.get()) music->volume = 1;
  hasCollided = true;
  GoQuiet();
  startRoutine(DestroyAfter(destroyDelay));
  ContactPoint at;
  at.point = transform().position();
  // Used when the collision brings no contact: the effect then sits at the rocket and faces back
  // along its flight.
  at.normal = -transform().forward();
  if (!collision.contacts.empty()) at = collision.contacts.front();
  Explode(at, collision.gameObject);
  Blast(transform().position());
  // Half a second is the upper limit; a shorter destroyDelay removes the object sooner.
  engine().destroy(&gameObject(), 0.5f);
}

void ProjectileScript::Explode(const ContactPoint& at, GameObject* touched) {
  if (!explosionTemplate) return;
  const Quat facing = math::lookRotation(at.normal);
  engine().instantiate(*explosionTemplate.tpl, at.point, facing);
  if (touched && touched->compareTag("Target")) {
    TargetScript* target = touched->getComponentInParent<TargetScript>();
    if (target && !target->isHit) {
      engine().instantiate(*explosionTemplate.tpl, at.point, facing);
      knockDown(*touched);
    }
  }
}

void ProjectileScript::Blast(Vec3 centre) {
  std::vector<Collider*> inRange = engine().system<PhysicsWorld>().overlapSphere(centre, radius);
  // Damage and pushes may have side effects on the objects found, so each collider is checked
  // again when its turn comes.
  std::vector<Ref<Collider>> found(inRange.begin(), inRange.end());
  for (const Ref<Collider>& ref : found) {
    Collider* c = ref.get();
    if (!c) continue;
    GameObject& go = c->gameObject();
    if (go.compareTag(Constant::NpcTag)) DamageAnimal(go);
    if (Rigidbody* body = c->attachedRigidbody()) body->addExplosionForce(power * 50, centre, radius, 3);
    knockDown(go);
    if (go.compareTag("ExplosiveBarrel"))
      if (auto* barrel = go.getComponentInParent<ExplosiveBarrelScript>()) barrel->explode = true;
    if (go.compareTag("GasTank"))
      if (auto* tank = go.getComponentInParent<GasTankScript>()) {
        tank->isHit = true;
        // Replaces whatever is left of the countdown, so a tank that would wait its default 2 s,
        // or is already leaking, bursts after about 0.05 s.
        tank->explosionTimer = 0.05f;
      }
  }
}

}  // namespace ws
