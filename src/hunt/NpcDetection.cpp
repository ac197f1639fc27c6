#include "hunt/NpcDetection.h"

#include "core/GameManager.h"
#include "hunt/AINPC.h"
#include "hunt/WaveManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

void NpcDetection::start() {
  RenderSystem& render = engine().system<RenderSystem>();
  x = static_cast<float>(render.width()) / 2;
  y = static_cast<float>(render.height()) / 2;
}

void NpcDetection::onEnable() { target = nullptr; }

void NpcDetection::ChooseTarget() {
  WaveManager* waves = WaveManager::Current();
  Component* weapon = GameManager::Get()->WeaponBasic.component();
  if (!waves || !weapon) return;
  const Vec3 from = weapon->transform().position();
  float best = 10000;
  for (const Ref<AINPC>& ref : waves->NpcList) {
    AINPC* animal = ref.get();
    if (!animal) continue;
    float d = math::distance(animal->transform().position(), from);
    if (d < best && animal->currHP > 0) {
      target = animal;
      best = d;
    }
  }
}

void NpcDetection::update() {
  AINPC* animal = target.get();
  if (!animal || animal->currHP <= 0) {
    ChooseTarget();
    return;
  }
  Camera* view = Camera::main();
  if (!view) return;
  targetUIPos = view->worldToScreenPoint(animal->transform().position());
  Transform& self = transform();
  if (Camera* ui = UICamera.get()) {
    uipos = ui->screenToWorldPoint(targetUIPos);
  } else {
    // A canvas drawn without a camera lays its elements out in screen pixels: the screen point
    // is the world point, and the canvas's own scale turns it into canvas units below.
    uipos = Vec3(targetUIPos.x, targetUIPos.y, 0);
  }
  self.setPosition(uipos);

  // The screen's half size and centre in the units of the arrow's parent.
  const Transform* parent = self.parent();
  auto toLocal = [parent](Vec3 screen) { return parent ? parent->inverseTransformPoint(screen) : screen; };
  const Vec3 centre = toLocal(Vec3(x, y, 0));
  const Vec3 half = glm::abs(toLocal(Vec3(2 * x, 2 * y, 0)) - centre);
  Vec3 local = self.localPosition() - centre;
  const bool outside = local.x > half.x || local.x < -half.x || local.y > half.y || local.y < -half.y;
  if (GameObject* arrow = rotateObj.get())
    arrow->transform().setLocalEulerAngles(outside ? Vec3(0, 0, targetUIPos.x < 0 ? 90.0f : -90.0f) : Vec3(0));
  local.x = math::clamp(local.x, 50 - half.x, half.x - 50);
  local.y = math::clamp(local.y, 50 - half.y, half.y - 50);
  self.setLocalPosition(Vec3(centre.x + local.x, centre.y + local.y, 0));
}

}  // namespace ws
