#pragma once
// A finger on the screen this frame. On a desktop the primary mouse button is finger 0.
#include "platform/core/Math.h"

namespace ws {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0};       // screen pixels, origin bottom left
  Vec2 deltaPosition{0};  // movement since the last frame (0 in the frame it began)
  float deltaTime = 0;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

}  // namespace ws
