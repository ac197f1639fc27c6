#pragma once
// What the weapons tell the hunt's heads-up display: the bullets left, the animal under the
// crosshair and the out-of-ammunition offer. The display registers itself while it lives;
// with none registered the weapons simply have nobody to tell.
#include "platform/scene/EngineSlot.h"

namespace ws {

class GameObject;

class WeaponHud {
 public:
  virtual ~WeaponHud() = default;

  // Hides one bullet icon; `index` is the new bullet count.
  virtual void ResetBulletShow(int index) = 0;
  // Shows the health and gold of the animal `obj`, or hides both displays for nullptr.
  virtual void ActiveHPShow(GameObject* obj) = 0;
  // Offers bullets for a rewarded advertisement.
  virtual void OpenBulletAdPanel() = 0;

  // The display of the running hunt, or nullptr.
  static WeaponHud* Current() { return current_; }
  static void Attach(WeaponHud* hud) { current_ = hud; }
  // Forgets `hud` if it is the registered one (a newer display may have replaced it).
  static void Detach(WeaponHud* hud) {
    if (current_ == hud) current_ = nullptr;
  }

 private:
  static inline EngineSlot<WeaponHud> current_;
};

}  // namespace ws
