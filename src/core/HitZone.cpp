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

std::optional<RaycastHit> HitZone::Raycast(PhysicsWorld& physics, Vec3 origin, Vec3 direction, float maxDistance) {
  // Most casts meet nothing at all: that is the cheap question, asked first.
  const LayerMask animals = layerBit(Constant::Npclayer);
  if (!physics.raycast(origin, direction, maxDistance, animals, QueryTriggerInteraction::Collide)) return std::nullopt;
  // The animal's own box encloses its zones; only the zones count here.
  for (const RaycastHit& hit : physics.raycastAll(origin, direction, maxDistance, animals, QueryTriggerInteraction::Collide)) {
    if (!hit.collider || !hit.gameObject->getComponent<HitZone>()) continue;
    Damageable* owner = hit.gameObject->getComponentInParent<Damageable>();
    if (!owner) continue;
    RaycastHit onAnimal = hit;
    onAnimal.gameObject = &owner->gameObject();
    return onAnimal;
  }
  return std::nullopt;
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
