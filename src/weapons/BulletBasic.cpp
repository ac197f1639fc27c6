/*
 * Carries a shot's damage from the moment of firing to the strike. Arm stores the numbers, and
 * DamageAnimal later packs them into a Hit for the Damageable found on the struck object or a
 * parent. Arm has to run before the strike: an unarmed shot only logs an error and hurts nothing.
 */
#include "weapons/BulletBasic.h"

#include "core/Damageable.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace ws {

void BulletBasic::awake() {
  PhysicsWorld& physics = engine().system<PhysicsWorld>();
  // The setting belongs to the physics world, not to this bullet, so once one bullet has switched
  // it off the later ones find nothing to do.
  if (physics.layersCollide(kLayer, kLayer)) physics.ignoreLayerCollision(kLayer, kLayer);
}

void BulletBasic::DamageAnimal(GameObject& hitObject, const std::string& zone) {
  Damageable* animal = hitObject.getComponentInParent<Damageable>();
  if (!animal) {
    logError("{}: struck {}, tagged as an animal but without an AINPC", gameObject().name(), hitObject.name());
    return;
  }
  if (!armed_) {
    logError("{}: struck {} unarmed: no weapon record was equipped when it was fired (Gun)", gameObject().name(),
             hitObject.name());
    return;
  }
  Hit hit;
  // Without a firing rig (it was cleared) the shot comes from where the bullet is.
  GameObject* source = weapon.get();
  hit.from = source ? &source->transform() : &transform();
  hit.damage = damage_;
  hit.damageLevel = damageLevel_;
  hit.zone = zone;
  // Point and direction are the bullet's own position and heading at the strike, not those of a
  // contact.
  hit.point = transform().position();
  hit.direction = transform().forward();
  animal->Damage(hit);
}

void BulletBasic::Arm(float damage, int32_t damageLevel) {
  damage_ = damage;
  damageLevel_ = damageLevel;
  armed_ = true;
}

void BulletBasic::RaisePitch(AudioSource* flightSound, float seconds) {
  if (!flightSound) return;
  Tweens::to(
      flightSound, [flightSound] { return flightSound->pitch; }, [flightSound](float p) { flightSound->pitch = p; },
      1.0f, seconds)
      .setUpdate(true);
}

Routine BulletBasic::DestroyAfter(float seconds) {
  co_await Wait::seconds(seconds);
  engine().destroy(&gameObject());
}

}  // namespace ws
