#include "weapons/BulletDemo.h"

#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace ws {

// The camera object is hidden in the bullet's template, so this runs when it is first shown.
void BulletDemo::awake() {
  if (!ismove) return;
  if (ws::ParticleSystem* p = ParticleSystem.get()) p->play();
  transform().setLocalPosition(_startPos);
  Tweens::localMove(transform(), _exitPos, kMoveTime).setDelay(kMoveDelay).setEase(Ease::Linear).setUpdate(true);
  if (ws::Camera* cam = getComponent<ws::Camera>())
    Tweens::to(
        cam, [cam] { return cam->fieldOfView; }, [cam](float f) { cam->fieldOfView = f; }, fieldView, kZoomTime)
        .setDelay(kZoomDelay)
        .setEase(Ease::Linear)
        .setUpdate(true);
}

void BulletDemo::lateUpdate() {
  if (GameObject* target = targetBullet.get()) transform().lookAt(target->transform().position());
}

}  // namespace ws
