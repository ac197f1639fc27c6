#pragma once
// How well the demo hunter plays: how far its aim strays, how long it takes to react, and how
// often it turns down an offer (bullets or double gold for an advertisement). Named presets
// stand for a first-time player, a regular and a sharpshooter.
#include <optional>
#include <string>

namespace ws {

struct BotSkill {
  std::string name = "average";
  float aimErrorDegrees = 0.3f;  // standard deviation of the aim's miss, each way
  float reactionSeconds = 0.45f;  // before it starts on a new target or answers a panel
  float declineChance = 0.25f;    // of turning down each offer
  bool aimsAtMiddle = false;      // at the middle of the body, as in Classic, rather than the heart

  static BotSkill novice();
  static BotSkill average();
  static BotSkill expert();
  // A preset name, or "AIM,REACTION,DECLINE" (degrees, seconds, 0..1); nothing when the text is
  // neither.
  static std::optional<BotSkill> parse(const std::string& text);
  bool operator==(const BotSkill&) const = default;
};

}  // namespace ws
