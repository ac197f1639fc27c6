#pragma once
// The launcher's rocket. Launched free (a miss) it flies along its velocity and explodes by
// itself after `explodeAfter` seconds; sent to its target by a bullet-camera shot it only waits
// to touch something. Touching anything explodes it: every animal within `radius` takes the
// weapon's damage and every body there is pushed away.
#include "platform/core/Math.h"
#include "platform/scene/Template.h"
#include "weapons/BulletBasic.h"

namespace ws {

class AudioSource;
class ParticleSystem;
struct ContactPoint;

class ProjectileScript : public BulletBasic {
 public:
  bool explodeSelf = false;
  bool useConstantForce = false;
  float constantForceSpeed = 0;
  float explodeAfter = 5;
  bool hasStartedExplode = false;
  bool hasCollided = false;
  TemplateRef explosionTemplate;
  float force = 5000;
  float despawnTime = 30;
  float radius = 50;
  float power = 250;  // the blast's push is power × 50
  bool usesParticles = false;
  Ref<ParticleSystem> smokeParticles;
  Ref<ParticleSystem> flameParticles;
  Ref<GameObject> moveCamera;  // the rocket's bullet camera, hidden until a bullet-camera shot
  bool isUseFore = false;      // launched as a free-flying projectile
  Ref<ws::AudioSource> AudioSource;
  float valueTime = 10;
  float destroyDelay = 1;

  // Launch of a free-flying rocket.
  void m_Start();

  void fixedUpdate() override;
  void onCollisionEnter(const Collision& collision) override;

 private:
  Routine ExplodeSelf();
  // Hides the rocket and stops it taking part in the world.
  void GoQuiet();
  void Explode(const ContactPoint& at, GameObject* touched);
  void Blast(Vec3 centre);
};

}  // namespace ws
