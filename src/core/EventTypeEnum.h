#pragma once
// Events of the global bus; the same values name the kinds of rewarded advertisement.
#include <cstdint>
#include <string>

namespace ws {

enum class EventTypeEnum : int32_t {
  GameDataReset = 0,
  PlayerGame = 1,
  OnlineAwared = 2,
  HomeReset = 3,
  AddBullet = 4,
  DoubleGame = 5,
  CloseFirstPurchase = 6,
  hint = 7,
  SeductionTips = 8,
  ShopFree = 9,
  Addattribute_Damage = 10,
  Addattribute_Gold = 11,
  TryWeapon = 12,
  OpenlevelPanel = 13,
  GameOver = 14,
  One = 15,
};

// "GameDataReset", "hint"...; the number for a value outside the list.
std::string EventTypeName(EventTypeEnum type);

}  // namespace ws
