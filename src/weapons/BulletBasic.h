#pragma once
// The base of every fired object: it knows the rig that fired it, so a hit animal knows where
// the shot came from.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class AudioSource;
class GameObject;

class BulletBasic : public Component {
 public:
  // The collision layer of everything a weapon fires or throws out. Shots pass through each
  // other: the shotgun's three pellets leave side by side and fly to one point.
  static constexpr int kLayer = 9;

  Ref<GameObject> weapon;  // the weapon rig that fired it (the game manager's `weapon`)

  // Loads the shot as it is fired: the weapon's table damage and the damage upgrade of the
  // player, which its hit carries to what it strikes.
  void Arm(float damage, int32_t damageLevel);
  bool armed() const { return armed_; }

  void awake() override;

 protected:
  // Deals the shot's hit to the animal of `hitObject` (or of a parent), striking its hit zone
  // `zone` when one is named (a Realistic shot).
  void DamageAnimal(GameObject& hitObject, const std::string& zone = {});
  // The flight sound's pitch goes to 1 over `seconds` of real time (none without a source).
  static void RaisePitch(AudioSource* flightSound, float seconds);
  Routine DestroyAfter(float seconds);

 private:
  float damage_ = 0;
  int32_t damageLevel_ = 0;
  bool armed_ = false;
};

}  // namespace ws
