#include "ui/ingame/ScopeReadout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "core/Gun.h"
#include "core/HuntMode.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ingame/GameUI.h"
#include "weapons/BulletBasic.h"
#include "weapons/LevelWind.h"
#include "weapons/ShotPath.h"
#include "weapons/WeaponBasic.h"

namespace ws {

namespace {
constexpr float kHalfCanvas = 540;  // half the height of the hunt canvas
constexpr float kFirstMark = 200;   // the first mark beyond the zero
constexpr float kLabelGap = 26;     // canvas units between the marks' labels

void setShown(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.get(); g && g->activeSelf() != shown) g->setActive(shown);
}
}  // namespace

float ScopeReadout::HoldoverAngle(const Gun& gun, float metres) {
  ShotPath::Params p;
  p.muzzleVelocity = gun.muzzleVelocity;
  p.ballisticCoefficient = gun.ballisticCoefficient;
  return glm::degrees(std::atan2(ShotPath::DropBelowSight(metres, kZeroRange, p), metres));
}

float ScopeReadout::HoldoverOffset(float angle, float fov) {
  return std::tan(glm::radians(angle)) / std::tan(glm::radians(fov) / 2) * kHalfCanvas;
}

void ScopeReadout::start() {
  // The mode of a hunt is the one in force when it starts; a switch applies to the next.
  realistic_ = HuntMode::IsRealistic(engine());
  wind_ = LevelWind::Current(engine());
  setShown(wind, realistic_);
  setShown(scope, false);
}

Camera* ScopeReadout::SightCamera(WeaponBasic* weapon) {
  if (GameUI::_instance)
    if (Camera* set = GameUI::_instance->Guncamear.get()) return set;
  return weapon ? weapon->sightCamera() : nullptr;
}

void ScopeReadout::lateUpdate() {
  if (!realistic_) return;
  GameManager* gm = GameManager::Get();
  WeaponBasic* weapon = gm->WeaponBasic.get();
  Camera* camera = SightCamera(weapon);
  if (!camera) return;
  ShowWind(*camera);
  const bool scoped = weapon && weapon->isAiming && gm->Gun;
  setShown(scope, scoped);
  if (scoped) ShowScope(*camera, *gm->Gun, weapon->FallingShot());
}

void ScopeReadout::ShowWind(const Camera& camera) {
  const float speed = glm::length(wind_);
  if (Text* t = windSpeed.get()) {
    char text[24];
    std::snprintf(text, sizeof text, "%.1f m/s", static_cast<double>(speed));
    t->text = text;
  }
  RectTransform* arrow = windArrow.get();
  if (!arrow) return;
  const Vec3 look = camera.transform().forward();
  const float facing = glm::degrees(std::atan2(look.x, look.z));
  // Turning a canvas element by +z turns it anticlockwise; the compass turns clockwise.
  arrow->transform().setLocalEulerAngles(Vec3(0, 0, facing - LevelWind::Heading(wind_)));
}

void ScopeReadout::ShowScope(const Camera& camera, const Gun& gun, bool falling) {
  const Ray ray = camera.viewportPointToRay(Vec3(0.5f, 0.5f, 0));
  // Everything but the shots themselves; the animals' hit zones count as the animal.
  const LayerMask mask = kAllLayers & ~layerBit(BulletBasic::kLayer);
  std::optional<RaycastHit> hit = engine().system<PhysicsWorld>().raycast(ray.origin, ray.direction,
                                                                          PhysicsWorld::kInfinity, mask);
  if (Text* t = range.get()) {
    char text[24];
    if (hit)
      std::snprintf(text, sizeof text, "%d m", static_cast<int>(std::lround(hit->distance)));
    else
      std::snprintf(text, sizeof text, "- m");
    t->text = text;
  }
  if (anglesOf_ != gun.ID) {
    anglesOf_ = gun.ID;
    angles_.clear();
    for (size_t i = 0; i < holdover.size(); ++i)
      angles_.push_back(HoldoverAngle(gun, kFirstMark + 100 * static_cast<float>(i)));
  }
  // Through a hunting scope the marks sit only a few units apart: each sits where its range
  // strikes, and its label steps down far enough below the one above to be read.
  float labelAt = kLabelGap;
  for (size_t i = 0; i < holdover.size(); ++i)
    if (RectTransform* mark = holdover[i].get()) {
      setShown(&mark->gameObject(), falling);
      const float y = -HoldoverOffset(angles_[i], camera.fieldOfView);
      mark->setAnchoredPosition(Vec2(0, y));
      labelAt = std::min(y, labelAt - kLabelGap);
      if (Transform* label = mark->transform().find("Label"))
        if (auto* rect = label->gameObject().getComponent<RectTransform>())
          rect->setAnchoredPosition(Vec2(rect->anchoredPosition().x, labelAt - y));
    }
}

}  // namespace ws
