/*
 * Parses profile text and checks both the refusals and the tolerance. A value of the wrong type or
 * size throws NotAProfile with a message naming it, while missing and unknown keys are accepted.
 */
#include "core/PlayerInfo.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

// A profile that is not one says which value is wrong, in the profile's own naming of places.
TEST(PlayerInfoReading, SaysWhichValueIsWrong) {
  struct Case {
    const char* json;
    const char* said;
  };
  // The numbers sit just outside the 32-bit range or far beyond it: 4294967296 would become 0 if
  // it were cut to 32 bits, and -2147483649 is one below the minimum. Places inside lists count
  // from zero, so playerWeaponList[1] is the second entry.
  const Case cases[] = {
      {R"({"gold": "lots"})", "\"gold\" is not an integer"},
      {R"({"Level": 2.5})", "\"Level\" is not an integer"},
      {R"({"gold": 4294967296})", "\"gold\" is not a 32-bit integer"},
      {R"({"gold": -2147483649})", "\"gold\" is not a 32-bit integer"},
      {R"({"gold": 18446744073709551615})", "\"gold\" is not a 32-bit integer"},
      {R"({"RemoveAd": 1})", "\"RemoveAd\" is not true or false"},
      {R"({"Countdown": null})", "\"Countdown\" is not a string"},
      {R"({"playerWeaponList": 1000})", "\"playerWeaponList\" is not an array of integers"},
      {R"({"playerWeaponList": [1000, "1001"]})", "\"playerWeaponList[1]\" is not an integer"},
      {R"({"levelStar": {"Level": 1}})", "\"levelStar\" is not an array of {\"Level\", \"Star\"} objects"},
      {R"({"levelStar": [{"Level": 1, "Star": 2}, 3]})", "\"levelStar[1]\" is not a {\"Level\", \"Star\"} object"},
      {R"({"levelStar": [{"Level": 1, "Star": 9999999999}]})", "\"levelStar[0].Star\" is not a 32-bit integer"},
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

// The expected profile is a new one with just two values changed, so the comparison covers the
// defaults of all other compared fields. A star entry without Level gets level 0.
TEST(PlayerInfoReading, KeepsNewProfileValuesForMissingKeysAndIgnoresUnknownOnes) {
  PlayerInfo p = PlayerInfo::FromJson(R"({"gold": 2147483647, "levelStar": [{"Star": 3}], "future": [1, 2]})");
  PlayerInfo expected;
  expected.gold = 2147483647;
  expected.levelStar = {LevelStar(0, 3)};
  EXPECT_EQ(p, expected);
}

}  // namespace
}  // namespace ws
