/*
 * Applies a player's spending rules directly to the profile between hunts. Career calls prepare
 * once, then shop before the first hunt and after every hunt, with upgradeAfterWin ahead of shop
 * when the hunt was won. Only shop spends gold; upgrades raise a level without a price.
 */
#include "app/CareerPolicy.h"

#include <algorithm>

namespace ws {

std::optional<CareerPolicy::Buy> CareerPolicy::buyFrom(const std::string& text) {
  if (text == "cheapest") return Buy::Cheapest;
  if (text == "best") return Buy::Best;
  if (text == "none") return Buy::None;
  return std::nullopt;
}

std::optional<CareerPolicy::Upgrades> CareerPolicy::upgradesFrom(const std::string& text) {
  if (text == "none") return Upgrades::None;
  if (text == "each-win") return Upgrades::EachWin;
  if (text == "all") return Upgrades::All;
  return std::nullopt;
}

void CareerPolicy::prepare(PlayerInfo& profile) const {
  if (upgrades != Upgrades::All) return;
  profile.attributeDamage_Lv = kMostUpgrade;
  profile.attributeRewared_Lv = kMostUpgrade;
}

int CareerPolicy::shop(PlayerInfo& profile, const GameDB& data) const {
  if (buy == Buy::None) return 0;
  const auto owned = [&](const Gun& gun) {
    return std::find(profile.playerWeaponList.begin(), profile.playerWeaponList.end(), gun.ID) !=
           profile.playerWeaponList.end();
  };
  // Stays 0 when the held weapon is not in the data, and then any affordable weapon with a price
  // above 0 qualifies.
  int equippedPrice = 0;
  for (const auto& gun : data.guns)
    if (gun->ID == profile.mainWeapon) equippedPrice = gun->gold;
  const Gun* chosen = nullptr;
  for (const auto& gun : data.guns) {
    if (owned(*gun)) continue;
    // The cheapest player buys the next weapon up as soon as it can; the other one saves for the
    // dearest weapon it can pay for, and never buys one cheaper than the one it holds.
    if (buy == Buy::Cheapest) {
      // Affordability is left out here on purpose of the final check: with 500 gold and weapons at
      // 800 and 2000, the 800 one is chosen and the player waits for it.
      if (!chosen || gun->gold < chosen->gold) chosen = gun.get();
    } else if (gun->gold <= profile.gold && gun->gold > equippedPrice && (!chosen || gun->gold > chosen->gold)) {
      chosen = gun.get();
    }
  }
  if (!chosen || chosen->gold > profile.gold) return 0;
  profile.gold -= chosen->gold;
  profile.playerWeaponList.push_back(chosen->ID);
  profile.mainWeapon = chosen->ID;
  return chosen->ID;
}

bool CareerPolicy::upgradeAfterWin(PlayerInfo& profile) const {
  if (upgrades != Upgrades::EachWin || profile.Level < kUpgradesFromLevel) return false;
  int32_t& damage = profile.attributeDamage_Lv;
  int32_t& gold = profile.attributeRewared_Lv;
  // The lower level goes up and a tie goes to damage, so 0/0 becomes 1/0, then 1/1, then 2/1. The
  // pointer refers into the profile, so the increment changes it directly.
  int32_t* next = damage <= gold ? &damage : &gold;
  if (*next >= kMostUpgrade) next = next == &damage ? &gold : &damage;
  if (*next >= kMostUpgrade) return false;
  ++*next;
  return true;
}

}  // namespace ws
