/*
 * Turns its object step by step about the vertical axis towards a target, and writes fixed log
 * lines on request.
 */
#include "util/DebugText.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace ws {

void DebugText::update() {
  GameObject* target = tar.get();
  if (!target) return;
  Transform& self = transform();
  const Vec3 towards = target->transform().position() - self.position();
  if (glm::length(towards) < 1e-6f) return;  // standing on the target: no direction to face
  const Quat facing = math::lookRotation(towards);
  self.setRotation(math::rotateTowards(self.rotation(), facing, speed * engine().time().deltaTime()));
  // Keeps the turn about y alone, so a target higher or lower does not tilt the object.
  self.setLocalEulerAngles(Vec3(0, self.localEulerAngles().y, 0));
}

void DebugText::dEBUG(int inedx) {
  if (inedx == 2) {
    logInfo("222222");
    return;
  }
  // 1 logs this line and the error below; any value but 1 and 2 logs just the error.
  if (inedx == 1) logInfo("111111");
  logError("dsadsadsadsasd");
}

}  // namespace ws
