/*
 * Traces a missed shot's path to the first solid or water surface and leaves a mark there, with a
 * notice that fades. Show() gathers the water heights, has Find() walk the path segment by
 * segment, and passes a strike to Leave(), which places the mark for that surface. The notice
 * appears even when nothing was struck. Show() sets noticeLeft_, and lateUpdate() runs it down to
 * fade and then hide the notice.
 */
#include "weapons/MissMarks.h"

#include <algorithm>

#include "core/Constant.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "util/MaterialType.h"

namespace ws {

namespace {
constexpr float kFadeSeconds = 0.25f;

// Where the segment a→b crosses the water at `height` from above, as a share of the segment.
std::optional<float> crossesWater(Vec3 a, Vec3 b, float height) {
  // A start exactly at the water's height counts as above it and an end exactly there does not
  // count as crossed, so a path point lying on the surface is found once, by the segment leaving
  // it downwards. Passing this test also keeps the divisor below above zero. From y 3 to y -1 with
  // water at 0 the share is 3 / 4 = 0.75.
  if (a.y < height || b.y >= height) return std::nullopt;
  return (a.y - height) / (a.y - b.y);
}
}  // namespace

MissMarks::Surface MissMarks::SurfaceOf(const GameObject& struck) {
  const MaterialType* material = struck.getComponentInParent<MaterialType>();
  if (!material) return Surface::Ground;
  switch (material->TypeOfMaterial) {
    case MaterialTypeEnum::Wood: return Surface::Wood;
    case MaterialTypeEnum::Water: return Surface::Water;
    default: return Surface::Ground;
  }
}

std::optional<MissMarks::Strike> MissMarks::Find(PhysicsWorld& physics, const std::vector<Vec3>& line,
                                                 const std::vector<float>& waterHeights) {
  const LayerMask notAnimals = kAllLayers & ~layerBit(Constant::Npclayer);
  float before = 0;  // the line's length up to the segment's start
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Vec3 a = line[i], b = line[i + 1];
    const float length = glm::length(b - a);
    // Repeated points give a zero-length segment, which has no direction to divide out.
    if (length <= 0) continue;
    const Vec3 direction = (b - a) / length;
    std::optional<Strike> strike;
    // The first accepted hit ends this loop, so the nearest surface is found only if the hits come
    // in order of distance.
    for (const RaycastHit& hit : physics.raycastAll(a, direction, length, notAnimals, QueryTriggerInteraction::Ignore)) {
      // The hunter's own body stands around the eye the shot starts from.
      if (!hit.gameObject || (i == 0 && hit.distance < 1)) continue;
      strike = Strike{hit.point, hit.normal, SurfaceOf(*hit.gameObject), before + hit.distance};
      break;
    }
    // Water is compared by height alone, as a level plane without edges, and replaces a solid hit
    // only when nearer along this segment. With 100 m before it, a 50 m segment crossing at 0.4
    // meets water after 20 m; that beats a solid hit at 130 m, and the strike's distance becomes
    // 120.
    for (float height : waterHeights)
      if (std::optional<float> t = crossesWater(a, b, height); t && (!strike || *t * length < strike->distance - before))
        strike = Strike{a + (b - a) * *t, Vec3(0, 1, 0), Surface::Water, before + *t * length};
    if (strike) return strike;
    before += length;
  }
  return std::nullopt;
}

std::vector<float> MissMarks::WaterHeights() const {
  std::vector<float> heights;
  for (const MaterialType* m : engine().findObjectsOfType<MaterialType>())
    if (m->TypeOfMaterial == MaterialTypeEnum::Water && m->gameObject().activeInHierarchy())
      heights.push_back(m->transform().position().y);
  return heights;
}

const TemplateRef& MissMarks::MarkFor(Surface surface) const {
  switch (surface) {
    case Surface::Water: return waterMark;
    case Surface::Wood: return woodMark;
    case Surface::Ground: break;
  }
  return groundMark;
}

void MissMarks::Show(const std::vector<Vec3>& line) {
  if (std::optional<Strike> strike = Find(engine().system<PhysicsWorld>(), line, WaterHeights())) Leave(*strike);
  // The fade time is added on top, so with the default 1.2 s the count starts at 1.45 and the
  // alpha stays clamped at 1 until 0.25 s remain; at 0.1 s it is 0.4.
  noticeLeft_ = noticeSeconds + kFadeSeconds;
  if (CanvasGroup* group = notice.get()) {
    group->gameObject().setActive(true);
    group->alpha = 1;
  }
}

void MissMarks::Leave(const Strike& strike) {
  const TemplateRef& mark = MarkFor(strike.surface);
  if (!mark) return;
  GameObject* made = engine().instantiate(*mark.tpl, strike.point, math::lookRotation(strike.normal));
  // Seen through the scope at a few hundred metres, a mark the size of a hand would be a dot.
  const float grow = growFrom > 0 ? std::max(1.0f, strike.distance / growFrom) : 1.0f;
  // With growFrom at 60, a strike at 300 m scales the mark by 5 and one at 30 m leaves it at 1. A
  // growFrom of zero or less turns growth off.
  made->transform().setLocalScale(Vec3(grow));
  // Particles keep their own sizes whatever the object's scale: they grow here, from the start.
  for (ParticleSystem* particles : made->getComponentsInChildren<ParticleSystem>()) {
    particles->startSize *= grow;
    particles->startSpeed *= grow;
    particles->shapeRadius *= grow;
    // Restarted after the three values change, so that the effect plays with the grown ones.
    particles->stop(false, true);
    particles->play(false);
  }
  lastMark_ = made;
}

bool MissMarks::noticeShown() const {
  const CanvasGroup* group = notice.get();
  return group && group->gameObject().activeInHierarchy() && group->alpha > 0;
}

void MissMarks::start() {
  if (CanvasGroup* group = notice.get()) group->gameObject().setActive(false);
}

void MissMarks::lateUpdate() {
  if (noticeLeft_ <= 0) return;
  noticeLeft_ -= engine().time().deltaTime();
  CanvasGroup* group = notice.get();
  if (!group) return;
  group->alpha = std::clamp(noticeLeft_ / kFadeSeconds, 0.0f, 1.0f);
  if (noticeLeft_ <= 0) group->gameObject().setActive(false);
}

}  // namespace ws
