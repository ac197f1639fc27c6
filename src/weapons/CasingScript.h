#pragma once
// A spent casing thrown out of the ejection port: it leaves to the weapon's right and a little
// up, tumbling, and is gone a few seconds later.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ws {

class CasingScript : public Component {
 public:
  float minimumXForce = 1.5f;  // sideways speed range, units per second
  float maximumXForce = 2.5f;
  float minimumYForce = 1;     // upward speed range
  float maximumYForce = 2;
  float spin = 360;            // tumbling, degrees per second
  float despawnTime = 3;

  void start() override;

 private:
  Routine RemoveCasing();
};

}  // namespace ws
