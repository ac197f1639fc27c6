/*
 * Hides the cursor anew each frame, so showing it once elsewhere does not last.
 */
#include "weapons/MouseLock.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"

namespace ws {

void MouseLock::update() { engine().system<InputSystem>().setCursorVisible(false); }

}  // namespace ws
