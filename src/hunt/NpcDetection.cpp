#include "hunt/NpcDetection.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "hunt/AINPC.h"
#include "hunt/WaveManager.h"
#include "platform/physics/BoxCollider.h"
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
  RenderSystem& render = engine().system<RenderSystem>();
  x = static_cast<float>(render.width()) / 2;  // the window may have changed size
  y = static_cast<float>(render.height()) / 2;
  targetUIPos = view->worldToScreenPoint(AimPoint(*animal));
  GameObject* arrow = rotateObj.get();
  float along = 0;
  Vec2 towards(0, 1);
  const bool shown = Place(*animal, *view, towards, along);
  if (arrow && arrow->activeSelf() != shown) arrow->setActive(shown);
  if (!shown) return;

  const Vec3 screen(x + towards.x * along, y + towards.y * along, 0);
  Transform& self = transform();
  if (Camera* ui = UICamera.get()) {
    uipos = ui->screenToWorldPoint(screen);
  } else {
    // A canvas drawn without a camera lays its elements out in screen pixels: the screen point
    // is the world point, and the canvas's own scale turns it into canvas units.
    uipos = screen;
  }
  self.setPosition(uipos);
  Vec3 local = self.localPosition();
  self.setLocalPosition(Vec3(local.x, local.y, 0));
  // The arrow's picture points up at no turn: it is turned to point at the animal.
  if (arrow) arrow->transform().setLocalEulerAngles(Vec3(0, 0, glm::degrees(std::atan2(-towards.x, towards.y))));
}

bool NpcDetection::Place(const AINPC& animal, const Camera& view, Vec2& towards, float& along) const {
  Vec2 offset(targetUIPos.x - x, targetUIPos.y - y);
  const bool behind = targetUIPos.z < 0;
  if (behind) offset = -offset;  // the screen point of a place behind the eye lies mirrored
  const float distance = glm::length(offset);
  const float centre = kCentreShare * std::min(x, y);
  if (!behind && distance < centre) return false;  // in the middle of the view: it needs no pointing
  towards = distance > 0.001f ? offset / distance : Vec2(0, -1);
  // Where the line from the centre leaves the screen, kEdge pixels inside its edges.
  const float toSide = std::abs(towards.x) > 1e-4f ? (x - kEdge) / std::abs(towards.x) : 1e9f;
  const float toTop = std::abs(towards.y) > 1e-4f ? (y - kEdge) / std::abs(towards.y) : 1e9f;
  along = std::max(0.0f, std::min(toSide, toTop));
  const bool onScreen = !behind && std::abs(offset.x) <= x && std::abs(offset.y) <= y;
  if (!onScreen) return true;
  // In view: short of the animal by its size on the screen, so the arrow never covers it.
  const float shortOf = distance - ScreenRadius(animal, view) - kGap;
  if (shortOf < centre * 0.5f) return false;  // it fills the view: plain to see
  along = std::min(along, shortOf);
  return true;
}

Vec3 NpcDetection::AimPoint(const AINPC& animal) const {
  if (const BoxCollider* box = animal.getComponent<BoxCollider>()) {
    Vec3 lo, hi;
    box->worldBounds(lo, hi);
    return (lo + hi) * 0.5f;
  }
  return animal.transform().position();
}

float NpcDetection::ScreenRadius(const AINPC& animal, const Camera& view) const {
  const BoxCollider* box = animal.getComponent<BoxCollider>();
  if (!box) return 0;
  Vec3 lo, hi;
  box->worldBounds(lo, hi);
  const Vec2 middle(targetUIPos.x, targetUIPos.y);
  float radius = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    const Vec3 s = view.worldToScreenPoint(p);
    if (s.z > 0) radius = std::max(radius, glm::length(Vec2(s.x, s.y) - middle));
  }
  return radius;
}

}  // namespace ws
