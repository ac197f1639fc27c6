#pragma once
// Keeps the pointer cursor hidden (on a desktop it still shows over the interface's buttons).
#include "platform/scene/Component.h"

namespace ws {

class MouseLock : public Component {
 public:
  void update() override;
};

}  // namespace ws
