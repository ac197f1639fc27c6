#include "core/HitZone.h"

#include "core/Constant.h"
#include "core/GameTables.h"
#include "core/Damageable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace ws {

const HitZoneData* HitZone::data() const { return GameTables::GameDB ? GameTables::GameDB->FindHitZone(zone) : nullptr; }

Damageable* HitZone::animal() const { return gameObject().getComponentInParent<Damageable>(); }

namespace {

// Farther than any animal's box is deep: a ray that has entered a box within its length is
// followed this much beyond it to find the zones inside.
constexpr float kBoxDepth = 4;

RaycastHit OnAnimal(RaycastHit hit, Damageable& owner) {
  hit.gameObject = &owner.gameObject();
  return hit;
}

}  // namespace

std::optional<RaycastHit> HitZone::Raycast(PhysicsWorld& physics, Vec3 origin, Vec3 direction, float maxDistance) {
  // Most casts meet nothing at all: that is the cheap question, asked first.
  const LayerMask animals = layerBit(Constant::Npclayer);
  if (!physics.raycast(origin, direction, maxDistance, animals, QueryTriggerInteraction::Collide)) return std::nullopt;
  // The first animal the ray meets stops the bullet: at the first of its zones on the way, or,
  // where the ray crosses its box and none of its zones, in its body. The box is all a Classic
  // shot needs to meet, so a shot that would strike there still strikes; the zones only say
  // where.
  Damageable* stoppedBy = nullptr;
  std::optional<RaycastHit> boxHit;
  for (const RaycastHit& hit :
       physics.raycastAll(origin, direction, maxDistance + kBoxDepth, animals, QueryTriggerInteraction::Collide)) {
    if (!hit.collider) continue;
    Damageable* owner = hit.gameObject->getComponentInParent<Damageable>();
    if (!owner || (stoppedBy && owner != stoppedBy)) continue;
    const bool withinReach = hit.distance <= maxDistance;
    if (hit.gameObject->getComponent<HitZone>()) {
      if (withinReach || stoppedBy) return OnAnimal(hit, *owner);
      continue;
    }
    if (withinReach && !stoppedBy && hit.gameObject == &owner->gameObject() && !hit.collider->isTrigger) {
      stoppedBy = owner;
      boxHit = hit;
    }
  }
  if (!boxHit) return std::nullopt;
  if (HitZone* body = Find(stoppedBy->gameObject(), "Body"); body && body->gameObject().activeInHierarchy())
    if (Collider* collider = body->getComponent<Collider>()) boxHit->collider = collider;
  return OnAnimal(*boxHit, *stoppedBy);
}

HitZone* HitZone::Of(const RaycastHit& hit) {
  return hit.collider ? hit.collider->gameObject().getComponent<HitZone>() : nullptr;
}

float HitZone::Multiplier(const std::string& zone) {
  const HitZoneData* z = GameTables::GameDB ? GameTables::GameDB->FindHitZone(zone) : nullptr;
  return z ? z->Multiplier : 1.0f;
}

void HitZone::SetActive(GameObject& animal, bool active) {
  for (HitZone* z : ZonesOf(animal)) z->gameObject().setActive(active);
}

std::vector<HitZone*> HitZone::ZonesOf(const GameObject& animal) {
  return animal.getComponentsInChildren<HitZone>(true);
}

HitZone* HitZone::Find(const GameObject& animal, const std::string& zone) {
  for (HitZone* z : ZonesOf(animal))
    if (z->zone == zone) return z;
  return nullptr;
}

Vec3 HitZone::centre() const {
  const Collider* c = getComponent<Collider>();
  return transform().transformPoint(c ? c->center : Vec3(0));
}

}  // namespace ws
