#pragma once
// A text that shows the frames drawn per second of real time, while the player's setting asks
// for it, and nothing otherwise.
#include "platform/scene/Component.h"

namespace ws {

class Text;

class FrameRateLabel : public Component {
 public:
  float interval = 0.5f;  // seconds of real time between updates

  void update() override;

 private:
  float elapsed_ = 0;
  int frames_ = 0;
};

}  // namespace ws
