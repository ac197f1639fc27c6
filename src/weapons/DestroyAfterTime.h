#pragma once
// Removes a short-lived effect (an impact, an explosion, a casing) some seconds after it appears.
#include "platform/scene/Component.h"

namespace ws {

class DestroyAfterTime : public Component {
 public:
  float lifetime = 2;
  bool realTime = false;  // count real seconds, so it goes even while time stands still

  void start() override;

 private:
  Routine Countdown();
};

}  // namespace ws
