/*
 * Shared behaviour that fired objects inherit: dealing damage, easing the flight sound and timing
 * their own removal. Damage joins two lookups, the struck object's parent chain for who is hurt
 * and the game manager's gun record for how much, so it follows the gun recorded at the moment of
 * impact, not at the moment of firing.
 */
#include "weapons/BulletBasic.h"

#include "core/GameManager.h"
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
  // The layer pair is a setting of the physics world and outlives this bullet, so later bullets
  // find it already made and leave it alone.
  if (physics.layersCollide(kLayer, kLayer)) physics.ignoreLayerCollision(kLayer, kLayer);
}

void BulletBasic::DamageAnimal(GameObject& hitObject, const std::string& zone) {
  Damageable* animal = hitObject.getComponentInParent<Damageable>();
  if (!animal) {
    logError("{}: struck {}, tagged as an animal but without an AINPC", gameObject().name(), hitObject.name());
    return;
  }
  GameManager* gm = GameManager::Get();
  if (!gm->Gun) {
    logError("{}: struck {} with no weapon record in the game manager (Gun)", gameObject().name(), hitObject.name());
    return;
  }
  // Without a firing rig (it was cleared) the shot comes from where the bullet is.
  GameObject* source = weapon.get();
  animal->Damage(source ? source->transform() : transform(), static_cast<float>(gm->Gun->damage), zone);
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
