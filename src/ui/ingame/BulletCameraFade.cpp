/*
 * Moves the group's alpha a step each frame, towards `alpha` while isShotMove is set and back
 * towards 1 otherwise.
 */
#include "ui/ingame/BulletCameraFade.h"

#include "core/GameManager.h"
#include "platform/core/Math.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace ws {

void BulletCameraFade::start() {
  if (!group) group = getComponent<CanvasGroup>();
}

void BulletCameraFade::update() {
  CanvasGroup* faded = group.get();
  if (!faded) return;
  const float wanted = GameManager::Get()->isShotMove ? alpha : 1.0f;
  // A full 0 to 1 change takes `seconds`; zero or less jumps at once.
  const float step = seconds > 0 ? engine().time().unscaledDeltaTime() / seconds : 1.0f;
  faded->alpha = math::moveTowards(faded->alpha, wanted, step);
}

}  // namespace ws
