/*
 * Feeds JSON text straight to the profile parser, with no engine or file involved. A value of the
 * wrong type throws NotAProfile, a whole number too large for 32 bits is limited and noted, and a
 * missing key takes its default. Callers rely on this split: the first means the text is no
 * profile at all, the other two still give a usable one.
 */
#include "core/PlayerInfo.h"

#include <gtest/gtest.h>

#include <functional>

namespace ws {
namespace {

// A profile that is not one says which value is wrong, in the profile's own naming of places.
TEST(PlayerInfoReading, SaysWhichValueIsWrong) {
  struct Case {
    const char* json;
    const char* said;
  };
  // Entries of a list are named by an index from zero, so the text "1001" in second place is
  // playerWeaponList[1]. The last two cases differ in kind: an array is valid JSON of the wrong
  // shape, while the cut-off object does not parse.
  const Case cases[] = {
      {R"({"gold": "lots"})", "\"gold\" is not an integer"},
      {R"({"Level": 2.5})", "\"Level\" is not an integer"},
      {R"({"RemoveAd": 1})", "\"RemoveAd\" is not true or false"},
      {R"({"Countdown": null})", "\"Countdown\" is not a string"},
      {R"({"playerWeaponList": 1000})", "\"playerWeaponList\" is not an array of integers"},
      {R"({"playerWeaponList": [1000, "1001"]})", "\"playerWeaponList[1]\" is not an integer"},
      {R"({"levelStar": {"Level": 1}})", "\"levelStar\" is not an array of {\"Level\", \"Star\"} objects"},
      {R"({"levelStar": [{"Level": 1, "Star": 2}, 3]})", "\"levelStar[1]\" is not a {\"Level\", \"Star\"} object"},
      {R"([1000])", "not a JSON object"},
      {R"({"Level": 1,)", "not JSON"},
  };
  for (const Case& c : cases) {
    try {
      PlayerInfo::FromJson(c.json);
      ADD_FAILURE() << c.json << ": accepted";
    } catch (const NotAProfile& e) {
      EXPECT_EQ(std::string(e.what()), c.said) << c.json;
    }
  }
}

// A whole number too large for its counter is kept at the counter's limit, and said; the profile
// is not refused for it.
TEST(PlayerInfoReading, KeepsWholeNumbersPast32BitsAtTheLimit) {
  struct Case {
    const char* json;
    std::function<bool(const PlayerInfo&)> kept;
    const char* said;
  };
  // 4294967296 is 2^32 and would become 0 if merely cut to 32 bits; 18446744073709551615 does not
  // even fit a signed 64-bit number. 3e9 is written as a float but is whole, so it is limited,
  // whereas 2.5 is refused. The parser limits only to 32 bits: a Star of 2147483647 passes here
  // although the game has no such rating.
  const Case cases[] = {
      {R"({"gold": 4294967296})", [](auto& p) { return p.gold == 2147483647; }, "gold was 4294967296, set to 2147483647"},
      {R"({"gold": 3e9})", [](auto& p) { return p.gold == 2147483647; }, "gold was 3000000000.0, set to 2147483647"},
      {R"({"gold": -2147483649})", [](auto& p) { return p.gold == -2147483647 - 1; }, "gold was -2147483649"},
      {R"({"gold": 18446744073709551615})", [](auto& p) { return p.gold == 2147483647; }, "gold was 18446744073709551615"},
      {R"({"levelStar": [{"Level": 1, "Star": 9999999999}]})",
       [](auto& p) { return p.levelStar.size() == 1 && p.levelStar[0].Star == 2147483647; }, "levelStar[0].Star was 9999999999"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> said;
    const PlayerInfo p = PlayerInfo::FromJson(c.json, &said);
    EXPECT_TRUE(c.kept(p)) << c.json << ": " << p.ToJson();
    ASSERT_EQ(said.size(), 1u) << c.json;
    // Searching backwards from position 0 matches only at the start, so a case may give just the
    // beginning of the note.
    EXPECT_EQ(said[0].rfind(c.said, 0), 0u) << said[0];
  }
}

TEST(PlayerInfoReading, KeepsNewProfileValuesForMissingKeysAndIgnoresUnknownOnes) {
  // 2147483647 is the limit itself and passes unchanged. A star entry without a Level reads as
  // level 0, not as the new profile's level 1.
  PlayerInfo p = PlayerInfo::FromJson(R"({"gold": 2147483647, "levelStar": [{"Star": 3}], "future": [1, 2]})");
  PlayerInfo expected;
  expected.gold = 2147483647;
  expected.levelStar = {LevelStar(0, 3)};
  EXPECT_EQ(p, expected);
}

}  // namespace
}  // namespace ws
