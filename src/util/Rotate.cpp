/*
 * Keeps its own Euler angles and writes them back each frame.
 */
#include "util/Rotate.h"

#include "platform/scene/Engine.h"

namespace ws {

// The spin continues from the placed pose, replacing any earlier `angle`.
void Rotate::start() { angle = transform().eulerAngles(); }

void Rotate::update() {
  angle.y += engine().time().deltaTime() * 100.0f;
  transform().setEulerAngles(angle);
}

}  // namespace ws
