#pragma once
// The magazine rifle: the scoped rifle's frame, a magazine reload with or without a round left,
// and the bullet seen in the magazine coming back after an empty reload.
#include "weapons/ScopedRifle.h"

namespace ws {

class SniperScript : public ScopedRifle {
 public:
  bool hasBeenHolstered = false;
  bool holstered = false;
  float showBulletInMagDelay = 0;
  Ref<GameObject> bulletInMagRenderer;  // the bullet seen in the magazine (optional)

  SniperScript();

  // `count` 0 is a full magazine.
  void Reload(int count) override;

  void awake() override;
  void start() override;

 protected:
  Routine AutoReload() override;

 private:
  void ReloadOutOfAmmo();
  Routine ShowBulletInMag();
};

}  // namespace ws
