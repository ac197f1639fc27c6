/*
 * Decides what a strike does from the struck object: damage for an animal, an impact effect for a
 * surface, a raised flag for a practice prop. The animal tag is tested first, then the material,
 * and the other tags count only when no material effect is found. Each handled case destroys the
 * bullet itself, and a timer begun in start removes one that hits nothing.
 */
#include "weapons/BulletScript.h"

#include "audio/AudioMgr.h"
#include "core/Constant.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Engine.h"
#include "weapons/ExplosiveBarrelScript.h"
#include "weapons/GasTankScript.h"
#include "weapons/TargetScript.h"

namespace ws {

namespace {
// Looks on the struck object and its parents, so a collider on a child part still finds the prop's
// script.
template <class T>
T* propOf(GameObject& go) {
  return go.getComponentInParent<T>();
}
}  // namespace

void BulletScript::start() {
  RaisePitch(AudioSource.get(), valueTime);
  startRoutine(DestroyAfter(destroyAfter));
}

void BulletScript::onCollisionEnter(const Collision& collision) {
  // A bullet already on its way out strikes nothing more (two colliders in one step).
  if (gameObject().isDestroyPending() || !collision.gameObject) return;
  // The handler goes on after this, since the strike still has to take effect. The random delay
  // matters only for objects that no branch below handles, as the others destroy the bullet at
  // once.
  if (destroyOnImpact)
    engine().destroy(&gameObject());
  else
    startRoutine(DestroyAfter(engine().random().range(minDestroyTime, maxDestroyTime)));

  GameObject& other = *collision.gameObject;
  const ContactPoint* contact = collision.contacts.empty() ? nullptr : &collision.contacts.front();
  const std::string& tag = other.tag();
  if (tag == Constant::NpcTag) {
    StrikeAnimal(other);
  } else if (const TemplateRef* effect = MaterialImpact::Find(materialImpactTemplates, other)) {
    // A surface that says what it is made of (a tree is wood) takes the effect of its material.
    LeaveEffect(*effect, contact);
    engine().destroy(&gameObject());
  } else if (tag == "Blood") {
    LeaveImpact(bloodImpactTemplates, "bloodImpactTemplates", contact);
  } else if (tag == "Metal") {
    LeaveImpact(metalImpactTemplates, "metalImpactTemplates", contact);
  } else if (tag == "Dirt") {
    LeaveImpact(dirtImpactTemplates, "dirtImpactTemplates", contact);
  } else if (tag == "Concrete") {
    LeaveImpact(concreteImpactTemplates, "concreteImpactTemplates", contact);
  } else if (tag == "Target") {
    // Only the flag is set here and the prop acts on it in its own code. A tagged object without
    // the script still stops the bullet.
    if (auto* target = propOf<TargetScript>(other)) target->isHit = true;
    engine().destroy(&gameObject());
  } else if (tag == "ExplosiveBarrel") {
    if (auto* barrel = propOf<ExplosiveBarrelScript>(other)) barrel->explode = true;
    engine().destroy(&gameObject());
  } else if (tag == "GasTank") {
    if (auto* tank = propOf<GasTankScript>(other)) tank->isHit = true;
    engine().destroy(&gameObject());
  }
}

void BulletScript::StrikeAnimal(GameObject& animal) {
  isTarget = true;
  DamageAnimal(animal, zone);
  if (!hit.empty() && AudioMgr::_instance) {
    // The size is passed as the upper bound and must be left out of the draw: three clips need an
    // index from 0 to 2. An empty list is ruled out above.
    const auto& clip = hit[static_cast<size_t>(engine().random().range(0, static_cast<int>(hit.size())))];
    if (clip) AudioMgr::_instance->PlayAudio(animal.transform().position(), clip->name(), 0.5f, false);
  }
  engine().destroy(&gameObject());
}

void BulletScript::LeaveImpact(const std::vector<TemplateRef>& effects, const char* surface,
                               const ContactPoint* contact) {
  if (effects.empty()) {
    logError("{}: no impact effect to leave ({} is empty)", gameObject().name(), surface);
  } else {
    LeaveEffect(effects[static_cast<size_t>(engine().random().range(0, static_cast<int>(effects.size())))], contact);
  }
  // Reached with or without an effect, so an empty list still ends the bullet.
  engine().destroy(&gameObject());
}

void BulletScript::LeaveEffect(const TemplateRef& effect, const ContactPoint* contact) {
  // Without a contact the effect faces back along the flight: a bullet flying along (0, 0, 1)
  // gives the normal (0, 0, -1).
  const Vec3 normal = contact ? contact->normal : -transform().forward();
  if (effect) engine().instantiate(*effect.tpl, transform().position(), math::lookRotation(normal));
}

}  // namespace ws
