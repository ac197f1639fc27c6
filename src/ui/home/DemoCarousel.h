#pragma once
// Builds the carousel on this object on its first frame (the demo carousel).
#include "platform/scene/Component.h"

namespace ws {

class DemoCarousel : public Component {
 public:
  void start() override;
};

}  // namespace ws
