/*
 * Converts the profile to JSON text and back, and corrects loaded values. FromJson works in
 * stages: nesting check, parse, counters pulled into 32 bits, then a typed read of the fields that
 * turns a wrong type into NotAProfile. It does not apply the game's own ranges; that is Repair's
 * work, a separate call that needs the ProfileLimits. ToJson and readFields name the same keys, so
 * a new field has to be added to both.
 */
#include "core/PlayerInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/RepeatedCorrection.h"
#include "core/Saturating.h"

#include "platform/core/ContentError.h"
#include "platform/core/Files.h"
#include "platform/scene/RecordReader.h"

namespace ws {

namespace {

using Need = RecordReader::Need;

// The lists of a profile word their errors by what the whole list holds.
void readWeaponList(RecordReader& profile, std::vector<int32_t>& out) {
  const Json* list = profile.find("playerWeaponList", Need::Optional);
  if (!list) return;
  const std::string at = profile.at("playerWeaponList");
  if (!list->is_array()) profile.context().fail(at, "an array of integers");
  // A list that is present replaces the starting [1000] completely, even when it is empty;
  // repairWeapons puts the starting weapon back in that case.
  out.assign(list->size(), 0);
  for (size_t i = 0; i < list->size(); ++i)
    FieldCodec<int32_t>::read((*list)[i], out[i], profile.context(), at + "/" + std::to_string(i));
}

void readLevelStars(RecordReader& profile, std::vector<LevelStar>& out) {
  const Json* list = profile.find("levelStar", Need::Optional);
  if (!list) return;
  const std::string at = profile.at("levelStar");
  if (!list->is_array()) profile.context().fail(at, "an array of {\"Level\", \"Star\"} objects");
  out.assign(list->size(), LevelStar{});
  for (size_t i = 0; i < list->size(); ++i) {
    RecordReader star((*list)[i], profile.context(), at + "/" + std::to_string(i), "a {\"Level\", \"Star\"} object");
    // An entry without "Level" keeps 0, which repairStars later removes as not a level of the
    // game.
    star.read("Level", out[i].Level, Need::Optional);
    star.read("Star", out[i].Star, Need::Optional);
  }
}

// A profile names a place inside it as levelStar[0].Level where the reader says /levelStar/0/Level.
std::string profilePlace(const std::string& pointer) {
  std::string place;
  // Starts at 1 to skip the leading slash. "/levelStar/0/Level" yields the parts levelStar, 0 and
  // Level, which become "levelStar", "[0]" and ".Level".
  size_t start = 1;
  while (start <= pointer.size()) {
    // After the last part find returns npos; min turns that into the text's length, so the loop
    // ends on the next test.
    size_t end = std::min(pointer.find('/', start), pointer.size());
    const std::string part = pointer.substr(start, end - start);
    const bool index = !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    place += index ? "[" + part + "]" : (place.empty() ? "" : ".") + part;
    start = end + 1;
  }
  return place;
}

// Expects keepCountersWithin32Bits to have run on `o`, so that an oversized whole number is
// already within the range of its field.
void readFields(const Json& o, PlayerInfo& p) {
  LoadContext context;
  context.file = "Data";
  context.words.boolean = "true or false";
  // Keys that are missing keep the new-profile values and unknown keys are ignored.
  RecordReader r(o, context, "");
  r.read("Level", p.Level, Need::Optional);
  r.read("gold", p.gold, Need::Optional);
  r.read("mainWeapon", p.mainWeapon, Need::Optional);
  r.read("RemoveAd", p.RemoveAd, Need::Optional);
  r.read("firstpurchase", p.firstpurchase, Need::Optional);
  r.read("GoogleInAppReview", p.GoogleInAppReview, Need::Optional);
  r.read("GoogleInAppReview_show", p.GoogleInAppReview_show, Need::Optional);
  r.read("Hit", p.Hit, Need::Optional);
  r.read("isShowFis", p.isShowFis, Need::Optional);
  r.read("Countdown", p.Countdown, Need::Optional);
  readWeaponList(r, p.playerWeaponList);
  readLevelStars(r, p.levelStar);
  r.read("attributeDamage_Lv", p.attributeDamage_Lv, Need::Optional);
  r.read("attributeRewared_Lv", p.attributeRewared_Lv, Need::Optional);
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

// A whole number past what a counter holds (gold 3e9, a level of 2^40) is kept at the nearest
// value the counter holds, and said, rather than refusing the whole profile; fractions stay wrong.
void keepWithin32Bits(Json& value, const std::string& place, std::vector<std::string>* said) {
  constexpr double lowest = std::numeric_limits<int32_t>::min(), highest = std::numeric_limits<int32_t>::max();
  double whole = 0;
  // The unsigned test must come first, because is_number_integer is true for unsigned values too
  // and a number above the int64_t range would then be read as negative.
  if (value.is_number_unsigned())
    whole = static_cast<double>(value.get<uint64_t>());
  else if (value.is_number_integer())
    whole = static_cast<double>(value.get<int64_t>());
  else if (value.is_number_float() && std::isfinite(value.get<double>()) && std::floor(value.get<double>()) == value.get<double>())
    whole = value.get<double>();
  else
    return;
  // A double holds every int32_t exactly, so values in range come through unchanged, while 3e9
  // becomes 2147483647.
  const double kept = std::clamp(whole, lowest, highest);
  if (kept != whole && said) said->push_back(place + " was " + value.dump() + ", set to " + std::to_string(static_cast<int32_t>(kept)));
  // Also stores a whole number written as a float as an integer: 5.0 becomes 5 with no line said.
  // A fraction such as 2.5 has returned above and stays as it was.
  value = static_cast<int32_t>(kept);
}

void keepCountersWithin32Bits(Json& o, std::vector<std::string>* said) {
  // A new int32_t field of the profile belongs in this list too, or an oversized value in it gets
  // no correction here. The contains test matters: indexing a missing key of a mutable object
  // would insert a null.
  for (const char* key : {"Level", "gold", "mainWeapon", "attributeDamage_Lv", "attributeRewared_Lv"})
    if (o.contains(key)) keepWithin32Bits(o[key], key, said);
  if (o.contains("playerWeaponList") && o["playerWeaponList"].is_array())
    for (size_t i = 0; i < o["playerWeaponList"].size(); ++i)
      keepWithin32Bits(o["playerWeaponList"][i], "playerWeaponList[" + std::to_string(i) + "]", said);
  if (!o.contains("levelStar") || !o["levelStar"].is_array()) return;
  for (size_t i = 0; i < o["levelStar"].size(); ++i) {
    Json& star = o["levelStar"][i];
    // Entries of another kind are left as they are, for readLevelStars to judge.
    if (!star.is_object()) continue;
    for (const char* key : {"Level", "Star"})
      if (star.contains(key)) keepWithin32Bits(star[key], "levelStar[" + std::to_string(i) + "]." + key, said);
  }
}

}  // namespace

std::vector<std::string> PlayerInfo::Repair(const ProfileLimits& limits) {
  std::vector<std::string> said;
  constexpr int32_t most = std::numeric_limits<int32_t>::max();
  // With 20 levels the highest Level is 21, so 25 becomes 21. The outer max keeps the upper bound
  // from falling below 1 when the table is empty, since std::clamp requires ordered bounds.
  clampField("Level", Level, 1, std::max(1, Saturating::add(limits.levelCount, 1)), said);
  clampField("gold", gold, 0, most, said);
  clampField("attributeDamage_Lv", attributeDamage_Lv, 0, ProfileLimits::kMaxAttributeLevel, said);
  clampField("attributeRewared_Lv", attributeRewared_Lv, 0, ProfileLimits::kMaxAttributeLevel, said);
  // Only the length is checked here; the text itself is not parsed as a date.
  if (Countdown.size() > ProfileLimits::kMaxCountdownChars) {
    said.push_back("Countdown was " + std::to_string(Countdown.size()) + " characters long, not a date and time: cleared");
    Countdown.clear();
  }
  repairWeapons(limits, said);
  if (!limits.knowsWeapon(mainWeapon)) {
    said.push_back("mainWeapon was " + std::to_string(mainWeapon) + ", not a weapon of the game: set to " +
                   std::to_string(ProfileLimits::kStartingWeapon));
    mainWeapon = ProfileLimits::kStartingWeapon;
  }
  repairStars(limits, said);
  return said;
}

// Builds a new list in the old order, keeping the first entry of each known weapon. If 7 is not in
// the table, [1000, 7, 1000] becomes [1000], with one line for the unknown entry and one for the
// repeated one. Places in those lines are indexes into the stored list, not the repaired one.
void PlayerInfo::repairWeapons(const ProfileLimits& limits, std::vector<std::string>& said) {
  RepeatedCorrection unknown("playerWeaponList", "not a weapon of the game: removed");
  RepeatedCorrection twice("playerWeaponList", "a weapon already in the list: removed");
  std::vector<int32_t> owned;
  for (size_t i = 0; i < playerWeaponList.size(); ++i) {
    const int32_t id = playerWeaponList[i];
    const std::string where = "playerWeaponList[" + std::to_string(i) + "]";
    if (!limits.knowsWeapon(id))
      unknown.add(where, std::to_string(id));
    else if (std::find(owned.begin(), owned.end(), id) != owned.end())
      twice.add(where, std::to_string(id));
    else
      owned.push_back(id);
  }
  unknown.sayInto(said);
  twice.sayInto(said);
  // A player always holds at least the weapon every game starts with.
  if (owned.empty()) {
    said.push_back("playerWeaponList was without a weapon of the game, set to [" +
                   std::to_string(ProfileLimits::kStartingWeapon) + "]");
    owned.push_back(ProfileLimits::kStartingWeapon);
  }
  playerWeaponList = std::move(owned);
}

void PlayerInfo::repairStars(const ProfileLimits& limits, std::vector<std::string>& said) {
  RepeatedCorrection unknown("levelStar", "not a level of the game: removed");
  RepeatedCorrection tooMany("levelStar", "out of 0 to " + std::to_string(ProfileLimits::kMaxStars) + " stars: set within it");
  RepeatedCorrection twice("levelStar", "a level already in the list: the better result is kept");
  std::vector<LevelStar> kept;
  for (size_t i = 0; i < levelStar.size(); ++i) {
    LevelStar s = levelStar[i];
    const std::string where = "levelStar[" + std::to_string(i) + "]";
    // Stricter than the profile's Level: one past the last level is not allowed, as there is no
    // such level to hold stars.
    if (s.Level < 1 || s.Level > limits.levelCount) {
      unknown.add(where, starsText(s));
      continue;
    }
    // Clamped before the search for duplicates, so that only valid results are compared: level 4
    // stored with 2 and then 5 stars ends as one entry with 3.
    const int32_t star = std::clamp(s.Star, 0, ProfileLimits::kMaxStars);
    if (star != s.Star) {
      tooMany.add(where + ".Star", std::to_string(s.Star), ", set to " + std::to_string(star));
      s.Star = star;
    }
    auto same = std::find_if(kept.begin(), kept.end(), [&](const LevelStar& k) { return k.Level == s.Level; });
    if (same == kept.end()) {
      kept.push_back(s);
      continue;
    }
    twice.add(where, starsText(s));
    // The merged entry keeps the place of the first one.
    same->Star = std::max(same->Star, s.Star);
  }
  unknown.sayInto(said);
  tooMany.sayInto(said);
  twice.sayInto(said);
  levelStar = std::move(kept);
}

// Taking more than there is stops at 0 without telling the caller: 50 gold less 80 leaves 0.
// Whether a price can be paid has to be checked before the call.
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
  // No indent gives the compact form. The replace handler substitutes bytes that are not valid
  // UTF-8, where the default handler would throw and the profile could not be written.
  return o.dump(-1, ' ', false, Json::error_handler_t::replace);
}

PlayerInfo PlayerInfo::FromJson(const std::string& text, std::vector<std::string>* corrections) {
  // Checked on the raw text, before a tree is built from it.
  if (!Files::nestingWithin(text, Files::kMaxJsonDepth))
    throw NotAProfile("JSON nested deeper than " + std::to_string(Files::kMaxJsonDepth) + " levels");
  // With exceptions off, bad text gives a discarded value, which the next line reports as
  // NotAProfile like the other refusals.
  Json o = Json::parse(text, nullptr, false);
  if (o.is_discarded()) throw NotAProfile("not JSON");
  if (!o.is_object()) throw NotAProfile("not a JSON object");
  keepCountersWithin32Bits(o, corrections);
  PlayerInfo p;
  try {
    readFields(o, p);
  } catch (const ContentError& e) {
    // Rewords the reader's error with the profile's own notation for places. The half-filled `p`
    // is dropped, so a caller gets a complete record or an exception.
    throw NotAProfile("\"" + profilePlace(e.where()) + "\" is not " + e.expected());
  }
  return p;
}

}  // namespace ws
