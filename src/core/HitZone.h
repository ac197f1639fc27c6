#pragma once
// One part of an animal that a Realistic shot can strike: a trigger collider on the animal
// layer, named after a record of the zone table. Each zone rides on the model part it covers
// (the body, the head, a leg), so it goes wherever the animation takes that part. A Realistic
// hunt switches the zones on at spawn; the zones never overlap, so the first one a ray meets
// is where the bullet strikes.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

namespace ws {

class Damageable;
class PhysicsWorld;
struct HitZoneData;

class HitZone : public Component {
 public:
  std::string zone = "Body";

  // The zone's record, or null when the table has none of that name.
  const HitZoneData* data() const;
  // What the zone belongs to: the animal it is part of.
  Damageable* animal() const;

  // Where a ray within `maxDistance` strikes the first animal it meets: the nearest of its zones,
  // or its "Body" zone where the ray crosses the animal's box and none of its zones. The hit's
  // object is the animal (so it reads like a hit on the animal), its collider the zone's.
  static std::optional<RaycastHit> Raycast(PhysicsWorld& physics, Vec3 origin, Vec3 direction, float maxDistance);
  // The zone of a hit that Raycast returned; null for any other hit.
  static HitZone* Of(const RaycastHit& hit);
  // The zone table's multiplier for `zone` (1 for a zone it does not list).
  static float Multiplier(const std::string& zone);
  // Switches the zones of the animal on `animal` on or off.
  static void SetActive(GameObject& animal, bool active);
  // Every zone of the animal, switched on or not.
  static std::vector<HitZone*> ZonesOf(const GameObject& animal);
  // The animal's first zone of the kind `zone` ("Heart"), or null.
  static HitZone* Find(const GameObject& animal, const std::string& zone);
  // The middle of the zone's collider, in the world.
  Vec3 centre() const;
};

}  // namespace ws
