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
    self.setPosition(uipos);
  } else {
    // A canvas drawn without a camera: its units are pixels about the screen's centre.
    uipos = Vec3(targetUIPos.x - x, targetUIPos.y - y, 0);
    self.setLocalPosition(uipos);
  }

  Vec3 local = self.localPosition();
  const bool outside = local.x > x || local.x < -x || local.y > y || local.y < -y;
  if (GameObject* arrow = rotateObj.get())
    arrow->transform().setLocalEulerAngles(outside ? Vec3(0, 0, targetUIPos.x < 0 ? 90.0f : -90.0f) : Vec3(0));
  local.x = math::clamp(local.x, 50 - x, x - 50);
  local.y = math::clamp(local.y, 50 - y, y - 50);
  self.setLocalPosition(Vec3(local.x, local.y, 0));
}

}  // namespace ws
