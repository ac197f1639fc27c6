#pragma once
// One hit zone of the zone table: what a bullet striking that part of an animal does in a
// Realistic hunt. Zones are named in the animal templates (HitZone components).
#include <cstdint>
#include <string>

namespace ws {

struct HitZoneData {
  std::string Zone;        // "Head", "Heart", "Body", "Legs"
  float Multiplier = 1;    // on the weapon's damage, before the attribute bonus and the halving
  int32_t Vital = 0;       // 1: a one-shot kill here pays the clean-kill bonus
  float SpeedFactor = 1;   // the animal's speeds from then on (a leg hit slows it)
  std::string Feedback;    // shown with the hit: "Heart shot"
};

}  // namespace ws
