/*
 * Turns an event type into its name by using the value as an index, so kNames must keep the enum's
 * order without gaps; 7 gives "hint" and 16 gives "16".
 */
#include "core/EventTypeEnum.h"

namespace ws {

std::string EventTypeName(EventTypeEnum type) {
  static const char* const kNames[] = {
      "GameDataReset", "PlayerGame",      "OnlineAwared", "HomeReset",           "AddBullet",         "DoubleGame",
      "CloseFirstPurchase", "hint",       "SeductionTips", "ShopFree",           "Addattribute_Damage",
      "Addattribute_Gold",  "TryWeapon",  "OpenlevelPanel", "GameOver",          "One",
  };
  auto i = static_cast<int32_t>(type);
  if (i >= 0 && i < static_cast<int32_t>(std::size(kNames))) return kNames[i];
  return std::to_string(i);
}

}  // namespace ws
