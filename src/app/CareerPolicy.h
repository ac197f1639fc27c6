#pragma once
// What a player does between two hunts of a career, as a designer sets it: which weapon to buy
// with the gold held (the cheapest one not owned, the dearest one affordable, or none) and when to
// watch the advertisement that raises an attribute (never, once after each won level, or every
// attribute full from the start). A bought weapon is equipped at once, as the weapon panel does.
#include <optional>
#include <string>

#include "core/GameDB.h"
#include "core/PlayerInfo.h"

namespace ws {

struct CareerPolicy {
  enum class Buy { Cheapest, Best, None };
  enum class Upgrades { None, EachWin, All };

  // The attribute area shows from this player level on.
  static constexpr int kUpgradesFromLevel = 3;
  static constexpr int kMostUpgrade = 15;

  Buy buy = Buy::Best;
  Upgrades upgrades = Upgrades::EachWin;

  static std::optional<Buy> buyFrom(const std::string& text);           // cheapest, best, none
  static std::optional<Upgrades> upgradesFrom(const std::string& text);  // none, each-win, all

  // The profile a career starts on: `all` fills both attributes.
  void prepare(PlayerInfo& profile) const;
  // Buys and equips what this policy buys with the gold held; the weapon's ID, or 0.
  int shop(PlayerInfo& profile, const GameDB& data) const;
  // After a won level: raises one attribute (damage and gold in turns, damage first) when the
  // policy watches an advertisement for it; true when one was raised.
  bool upgradeAfterWin(PlayerInfo& profile) const;
};

}  // namespace ws
