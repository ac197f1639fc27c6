#pragma once
// The state of one pointer (the mouse or a finger) as the interface's event system reads it
// each frame.
#include "platform/core/Math.h"

namespace ws {

struct UiPointer {
  int id = 0;               // 0: the mouse or the first finger
  Vec2 position{0};         // screen pixels, origin at the bottom left, y up
  bool down = false;        // held now
  bool pressedThisFrame = false;   // went down during the frame (even if already up again)
  bool releasedThisFrame = false;  // went up during the frame
  int button = 0;           // 0 left (a finger), 1 right, 2 middle
  bool hovers = true;       // a mouse: enter and exit follow it without a press; a finger only while down
};

}  // namespace ws
