#include "core/PlayerInfo.h"

#include <algorithm>
#include <limits>

#include "core/Saturating.h"

#include "platform/core/Files.h"

namespace ws {

namespace {

[[noreturn]] void wrongType(const std::string& key, const char* expected) {
  throw NotAProfile("\"" + key + "\" is not " + expected);
}

int32_t toInt32(const Json& v, const std::string& key) {
  if (!v.is_number_integer()) wrongType(key, "an integer");
  if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                             : (v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                v.get<int64_t>() > std::numeric_limits<int32_t>::max()))
    wrongType(key, "a 32-bit integer");
  return v.get<int32_t>();
}

void read(const Json& o, const char* key, int32_t& out) {
  if (o.contains(key)) out = toInt32(o[key], key);
}

void read(const Json& o, const char* key, bool& out) {
  if (!o.contains(key)) return;
  if (!o[key].is_boolean()) wrongType(key, "true or false");
  out = o[key].get<bool>();
}

void read(const Json& o, const char* key, std::string& out) {
  if (!o.contains(key)) return;
  if (!o[key].is_string()) wrongType(key, "a string");
  out = o[key].get<std::string>();
}

void read(const Json& o, const char* key, std::vector<int32_t>& out) {
  if (!o.contains(key)) return;
  const Json& a = o[key];
  if (!a.is_array()) wrongType(key, "an array of integers");
  out.clear();
  for (size_t i = 0; i < a.size(); ++i) out.push_back(toInt32(a[i], std::string(key) + "[" + std::to_string(i) + "]"));
}

void read(const Json& o, const char* key, std::vector<LevelStar>& out) {
  if (!o.contains(key)) return;
  const Json& a = o[key];
  if (!a.is_array()) wrongType(key, "an array of {\"Level\", \"Star\"} objects");
  out.clear();
  for (size_t i = 0; i < a.size(); ++i) {
    std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    if (!a[i].is_object()) wrongType(where, "a {\"Level\", \"Star\"} object");
    LevelStar star;
    if (a[i].contains("Level")) star.Level = toInt32(a[i]["Level"], where + ".Level");
    if (a[i].contains("Star")) star.Star = toInt32(a[i]["Star"], where + ".Star");
    out.push_back(star);
  }
}

std::string starsText(const LevelStar& s) {
  return "{\"Level\":" + std::to_string(s.Level) + ",\"Star\":" + std::to_string(s.Star) + "}";
}

// Keeps `value` within [lowest, highest], saying so when it had to change it.
void clampField(const char* field, int32_t& value, int32_t lowest, int32_t highest, std::vector<std::string>& said) {
  const int32_t kept = std::clamp(value, lowest, highest);
  if (kept == value) return;
  said.push_back(std::string(field) + " was " + std::to_string(value) + ", set to " + std::to_string(kept));
  value = kept;
}

}  // namespace

std::vector<std::string> PlayerInfo::Repair(const ProfileLimits& limits) {
  std::vector<std::string> said;
  constexpr int32_t most = std::numeric_limits<int32_t>::max();
  clampField("Level", Level, 1, std::max(1, Saturating::add(limits.levelCount, 1)), said);
  clampField("gold", gold, 0, most, said);
  clampField("attributeDamage_Lv", attributeDamage_Lv, 0, ProfileLimits::kMaxAttributeLevel, said);
  clampField("attributeRewared_Lv", attributeRewared_Lv, 0, ProfileLimits::kMaxAttributeLevel, said);

  std::vector<int32_t> owned;
  for (size_t i = 0; i < playerWeaponList.size(); ++i) {
    const int32_t id = playerWeaponList[i];
    if (limits.knowsWeapon(id)) {
      owned.push_back(id);
      continue;
    }
    said.push_back("playerWeaponList[" + std::to_string(i) + "] was " + std::to_string(id) +
                   ", not a weapon of the game: removed");
  }
  // A player always holds at least the weapon every game starts with.
  if (owned.empty()) {
    said.push_back("playerWeaponList was without a weapon of the game, set to [" +
                   std::to_string(ProfileLimits::kStartingWeapon) + "]");
    owned.push_back(ProfileLimits::kStartingWeapon);
  }
  playerWeaponList = std::move(owned);
  if (!limits.knowsWeapon(mainWeapon)) {
    said.push_back("mainWeapon was " + std::to_string(mainWeapon) + ", not a weapon of the game: set to " +
                   std::to_string(ProfileLimits::kStartingWeapon));
    mainWeapon = ProfileLimits::kStartingWeapon;
  }

  std::vector<LevelStar> kept;
  for (size_t i = 0; i < levelStar.size(); ++i) {
    LevelStar s = levelStar[i];
    const std::string where = "levelStar[" + std::to_string(i) + "]";
    if (s.Level < 1 || s.Level > limits.levelCount) {
      said.push_back(where + " was " + starsText(s) + ", not a level of the game: removed");
      continue;
    }
    const int32_t star = std::clamp(s.Star, 0, ProfileLimits::kMaxStars);
    if (star != s.Star) {
      said.push_back(where + ".Star was " + std::to_string(s.Star) + ", set to " + std::to_string(star));
      s.Star = star;
    }
    kept.push_back(s);
  }
  levelStar = std::move(kept);
  return said;
}

void PlayerInfo::CreditGold(int64_t amount) { gold = Saturating::add(gold, amount, 0); }

std::string PlayerInfo::ToJson() const {
  Json stars = Json::array();
  for (const LevelStar& s : levelStar) stars.push_back(Json{{"Level", s.Level}, {"Star", s.Star}});
  Json o = Json::object();
  o["Level"] = Level;
  o["gold"] = gold;
  o["mainWeapon"] = mainWeapon;
  o["RemoveAd"] = RemoveAd;
  o["firstpurchase"] = firstpurchase;
  o["GoogleInAppReview"] = GoogleInAppReview;
  o["GoogleInAppReview_show"] = GoogleInAppReview_show;
  o["Hit"] = Hit;
  o["isShowFis"] = isShowFis;
  o["Countdown"] = Countdown;
  o["playerWeaponList"] = playerWeaponList;
  o["levelStar"] = std::move(stars);
  o["attributeDamage_Lv"] = attributeDamage_Lv;
  o["attributeRewared_Lv"] = attributeRewared_Lv;
  return o.dump(-1, ' ', false, Json::error_handler_t::replace);
}

PlayerInfo PlayerInfo::FromJson(const std::string& text) {
  if (!Files::nestingWithin(text, Files::kMaxJsonDepth))
    throw NotAProfile("JSON nested deeper than " + std::to_string(Files::kMaxJsonDepth) + " levels");
  Json o = Json::parse(text, nullptr, false);
  if (o.is_discarded()) throw NotAProfile("not JSON");
  if (!o.is_object()) throw NotAProfile("not a JSON object");
  PlayerInfo p;
  read(o, "Level", p.Level);
  read(o, "gold", p.gold);
  read(o, "mainWeapon", p.mainWeapon);
  read(o, "RemoveAd", p.RemoveAd);
  read(o, "firstpurchase", p.firstpurchase);
  read(o, "GoogleInAppReview", p.GoogleInAppReview);
  read(o, "GoogleInAppReview_show", p.GoogleInAppReview_show);
  read(o, "Hit", p.Hit);
  read(o, "isShowFis", p.isShowFis);
  read(o, "Countdown", p.Countdown);
  read(o, "playerWeaponList", p.playerWeaponList);
  read(o, "levelStar", p.levelStar);
  read(o, "attributeDamage_Lv", p.attributeDamage_Lv);
  read(o, "attributeRewared_Lv", p.attributeRewared_Lv);
  return p;
}

}  // namespace ws
