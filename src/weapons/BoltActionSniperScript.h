#pragma once
// The bolt-action rifle: the scoped rifle's frame, with the bolt's reload (open, insert the
// shell, close) and no magazine to show.
#include "weapons/ScopedRifle.h"

namespace ws {

class BoltActionSniperScript : public ScopedRifle {
 public:
  BoltActionSniperScript();

  void Reload(int count) override;

  void awake() override;

 protected:
  Routine AutoReload() override;
};

}  // namespace ws
