#pragma once
// The desktop's keyboard, mouse and touch events from SDL, turned into InputEvents with
// positions in drawable pixels from the bottom left. Takes only input events from SDL's
// queue; window events are the render system's.
#include <vector>

#include "platform/input/CursorLockMode.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"

namespace ws {

class SdlInputSource {
 public:
  // False when SDL's video is not running (headless): there is nothing to read.
  static bool available();
  static void poll(std::vector<InputEvent>& out);
  // Shows or hides the pointer and confines it to the window.
  static void applyCursor(bool shown, CursorLockMode lock);
  static Key keyFromScancode(int scancode);
};

}  // namespace ws
