#pragma once
// A billboard: always turned to the main camera, mirrored so its front reads the right way round.
#include "platform/scene/Component.h"

namespace ws {

class LookAtCamera : public Component {
 public:
  void start() override;
  void update() override;
};

}  // namespace ws
