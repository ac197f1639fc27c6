#pragma once
// One part of an animal that a Realistic shot can strike: a trigger collider on the animal
// layer under the template's "HitZones" child, named after a record of the zone table. A
// Realistic hunt switches the zones on at spawn; the zones never overlap, so the first one a
// ray meets is where the bullet strikes.
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

namespace ws {

class AINPC;
class PhysicsWorld;
struct HitZoneData;

class HitZone : public Component {
 public:
  static constexpr const char* kContainer = "HitZones";

  std::string zone = "Body";

  // The zone's record, or null when the table has none of that name.
  const HitZoneData* data() const;
  AINPC* animal() const;

  // The nearest zone along the ray within `maxDistance`, as a hit whose object is the animal
  // (so it reads like a hit on the animal) and whose collider is the zone's.
  static std::optional<RaycastHit> Raycast(PhysicsWorld& physics, Vec3 origin, Vec3 direction, float maxDistance);
  // The zone of a hit that Raycast returned; null for any other hit.
  static HitZone* Of(const RaycastHit& hit);
  // The zone table's multiplier for `zone` (1 for a zone it does not list).
  static float Multiplier(const std::string& zone);
  // Switches the zones of the animal on `animal` on or off.
  static void SetActive(GameObject& animal, bool active);
};

}  // namespace ws
