#pragma once
// The player's progress: the one record that the save file "Data" holds. The field order is
// the key order of the stored JSON.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/LevelStar.h"
#include "core/ProfileLimits.h"

namespace ws {

struct PlayerInfo {
  int32_t Level = 1;  // highest unlocked level
  int32_t gold = 0;
  int32_t mainWeapon = 1000;
  bool RemoveAd = false;
  bool firstpurchase = false;
  bool GoogleInAppReview = false;
  bool GoogleInAppReview_show = false;
  bool Hit = false;
  bool isShowFis = false;
  std::string Countdown;  // when the free shop gold is available again, or empty
  std::vector<int32_t> playerWeaponList{1000};
  std::vector<LevelStar> levelStar;
  int32_t attributeDamage_Lv = 0;
  int32_t attributeRewared_Lv = 0;

  // Compact JSON with the keys in field order.
  std::string ToJson() const;
  // Reads the JSON of a profile. Keys that are missing keep the new-profile values and unknown
  // keys are ignored; anything else that is not a profile (a value of the wrong type, text that
  // is not a JSON object) throws NotAProfile saying where. A whole number too large for its
  // counter is kept at the counter's limit, with a line in `corrections` when one is given.
  static PlayerInfo FromJson(const std::string& text, std::vector<std::string>* corrections = nullptr);

  // Brings every field within `limits`; one line per change, naming the field and both values.
  std::vector<std::string> Repair(const ProfileLimits& limits);
  // Adds (or, negative, takes) gold, staying within 0 and the largest amount a profile holds.
  void CreditGold(int64_t amount);

  bool operator==(const PlayerInfo&) const = default;

 private:
  // At most one entry per weapon and per level, each of the game's tables.
  void repairWeapons(const ProfileLimits& limits, std::vector<std::string>& said);
  void repairStars(const ProfileLimits& limits, std::vector<std::string>& said);
};

class NotAProfile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ws
