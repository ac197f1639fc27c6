/*
 * Puts arrows at the screen's sides for living animals the player cannot see. Each frame
 * lateUpdate first asks Due whether markers are wanted, then walks the wave manager's animals,
 * lets PlaceFor decide who is out of view and takes one marker from the pool for each. The pool
 * grows by copying the first marker; markers left over are hidden, not destroyed. They are handed
 * out in list order, so one marker may stand for different animals from frame to frame.
 */
#include "ui/ingame/BehindMarkers.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "hunt/AINPC.h"
#include "hunt/WaveManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ingame/GameUI.h"
#include "weapons/WeaponBasic.h"

namespace ws {

std::optional<Vec2> BehindMarkers::PlaceFor(const Camera& camera, Vec3 world, Vec2 size, float inset,
                                            float heightRange) {
  const Vec3 local = camera.transform().inverseTransformDirection(world - camera.transform().position());
  const Vec3 viewport = camera.worldToViewportPoint(world);
  // A point behind the camera can still project into the 0 to 1 range, so the depth is tested as
  // well.
  const bool inView = local.z > 0 && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
  if (inView) return std::nullopt;
  // Straight behind counts as to the right, as a turn that way is as short.
  const float side = local.x < -1e-3f ? -1.0f : 1.0f;
  // Measured against the level distance, front or back alike, so an animal above and behind still
  // counts as above.
  const float elevation = std::atan2(local.y, glm::length(Vec2(local.x, local.z)));
  // 45 degrees or more reaches the end of the range: with heightRange 320, 22.5 degrees up gives
  // 160 and 60 degrees gives 320.
  const float y = std::clamp(elevation / glm::radians(45.0f), -1.0f, 1.0f) * heightRange;
  return Vec2(side * (size.x * 0.5f - inset), y);
}

void BehindMarkers::start() {
  markers_.clear();
  if (GameObject* first = marker.get()) {
    markers_.push_back(first);
    first->setActive(false);
  }
}

bool BehindMarkers::Due() const {
  if (GameUI* hud = GameUI::_instance)
    if (GameObject* arrow = hud->_NpcDetection.get(); arrow && arrow->activeInHierarchy()) return true;
  const WaveManager* waves = WaveManager::Current();
  // A negative lastLureTime means no lure yet.
  return waves && waves->lastLureTime >= 0 && engine().time().timeAsDouble() - waves->lastLureTime < showSeconds;
}

GameObject* BehindMarkers::MarkerAt(size_t index) {
  // Without a living first marker there is nothing to copy; null makes lateUpdate stop placing.
  while (markers_.size() <= index) {
    GameObject* first = markers_.empty() ? nullptr : markers_.front().get();
    if (!first) return nullptr;
    GameObject* copy = engine().instantiate(*first, &transform());
    markers_.push_back(copy);
  }
  return markers_[index].get();
}

void BehindMarkers::HideFrom(size_t index) {
  for (size_t i = index; i < markers_.size(); ++i)
    if (GameObject* m = markers_[i].get(); m && m->activeSelf()) m->setActive(false);
}

int BehindMarkers::shown() const {
  int n = 0;
  for (const Ref<GameObject>& m : markers_) n += m && m->activeSelf();
  return n;
}

void BehindMarkers::lateUpdate() {
  const WaveManager* waves = WaveManager::Current();
  const WeaponBasic* weapon = GameManager::Get()->WeaponBasic.get();
  const Camera* camera = weapon ? weapon->sightCamera() : nullptr;
  if (!waves || !camera || GameManager::Get()->isShotMove || !Due()) {
    HideFrom(0);
    return;
  }
  const Vec2 size = RectTransform::of(gameObject()).size();
  size_t used = 0;
  for (const Ref<AINPC>& ref : waves->NpcList) {
    const AINPC* animal = ref.get();
    if (!animal || animal->currHP <= 0 || !animal->gameObject().activeInHierarchy()) continue;
    std::optional<Vec2> at = PlaceFor(*camera, animal->transform().position(), size, edgeInset, heightRange);
    if (!at) continue;
    GameObject* m = MarkerAt(used++);
    if (!m) break;
    if (!m->activeSelf()) m->setActive(true);
    // Held to the side it belongs to, so it stays at the edge whatever the display's width.
    RectTransform& rect = RectTransform::of(*m);
    const float side = at->x < 0 ? 0.0f : 1.0f;
    rect.anchorMin = rect.anchorMax = Vec2(side, 0.5f);
    // Only the sign of x matters here, because the anchor already sits on the edge: for a canvas
    // 1920 wide and an inset of 60, x = -900 becomes anchor 0 with offset 60.
    rect.setAnchoredPosition(Vec2(at->x < 0 ? edgeInset : -edgeInset, at->y));
    if (Text* arrow = m->getComponent<Text>()) arrow->text = at->x < 0 ? "\u25c0" : "\u25b6";
  }
  // Hides what an earlier frame with more unseen animals left showing.
  HideFrom(used);
}

}  // namespace ws
