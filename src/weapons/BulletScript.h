#pragma once
// A bullet of the rifles and the shotgun. It destroys itself after `destroyAfter` seconds or
// when it strikes: an animal takes the weapon's damage, surfaces get an impact effect by their
// tag (or, untagged, by its material), practice props get their flag set. Its bullet camera is a hidden child that the weapon
// shows for a bullet-camera shot.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Template.h"
#include "weapons/BulletBasic.h"
#include "weapons/MaterialImpact.h"

namespace ws {

class AudioSource;
class BulletDemo;
class Camera;
struct ContactPoint;

class BulletScript : public BulletBasic {
 public:
  float destroyAfter = 5;
  bool destroyOnImpact = false;
  float minDestroyTime = 0.01f;
  float maxDestroyTime = 0.05f;
  std::vector<TemplateRef> bloodImpactTemplates;
  std::vector<TemplateRef> metalImpactTemplates;
  std::vector<TemplateRef> dirtImpactTemplates;
  std::vector<TemplateRef> concreteImpactTemplates;
  // For untagged surfaces: the effect by their material (wood, rock, leaves, water...).
  std::vector<MaterialImpact> materialImpactTemplates;
  Ref<Camera> moveCamera;  // the bullet camera, hidden until a bullet-camera shot
  Ref<ws::AudioSource> AudioSource;
  std::vector<std::shared_ptr<AudioClip>> hit;  // impact sounds for animals, played by name
  Ref<ws::BulletDemo> BulletDemo;
  float valueTime = 8;  // seconds over which the flight sound's pitch goes to 1
  bool isTarget = false;  // struck an animal
  std::string zone;       // the hit zone a Realistic shot was sent to; empty otherwise

  void start() override;
  void onCollisionEnter(const Collision& collision) override;

 private:
  void StrikeAnimal(GameObject& animal);
  void LeaveImpact(const std::vector<TemplateRef>& effects, const char* surface, const ContactPoint* contact);
  void LeaveEffect(const TemplateRef& effect, const ContactPoint* contact);
};

}  // namespace ws
