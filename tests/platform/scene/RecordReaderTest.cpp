/*
 * Checks how JSON becomes a record and how errors are reported. FieldCodec reads a whole struct
 * from its recordFields list and lets members be left out, while RecordReader reads them one at a
 * time and demands each unless told otherwise. Errors carry the file, the path to the member and
 * the expected content, so the tests compare those parts.
 */
#include "platform/scene/RecordReader.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/ContentError.h"
#include "platform/scene/RecordCodec.h"

namespace ws {
namespace {

struct Spot {
  int32_t count = 1;
  float speed = 2;
  std::string name = "spot";
  uint8_t shade = 0;
  // The order here is also the order in which the error for an unknown member lists the names.
  static constexpr auto recordFields() {
    return std::make_tuple(member("count", &Spot::count), member("speed", &Spot::speed), member("name", &Spot::name),
                           member("shade", &Spot::shade));
  }
};

// The file name serves the error messages; the JSON comes from strings in the tests.
LoadContext contextOf(const std::string& file) {
  LoadContext c;
  c.file = file;
  return c;
}

TEST(RecordReading, MembersLeftOutKeepTheirDefaultsAndIntegersReachTheirLimits) {
  LoadContext c = contextOf("spots.json");
  Spot s;
  FieldCodec<Spot>::read(Json::parse(R"({"count": -2147483648, "shade": 255})"), s, c, "/spot");
  EXPECT_EQ(s.count, INT32_MIN);
  EXPECT_EQ(s.shade, 255);
  EXPECT_EQ(s.speed, 2);
  EXPECT_EQ(s.name, "spot");
  // Reads into the same record again, going from the lowest value to the highest.
  FieldCodec<Spot>::read(Json::parse(R"({"count": 2147483647})"), s, c, "/spot");
  EXPECT_EQ(s.count, INT32_MAX);
}

TEST(RecordReading, NamesTheFileTheMemberAndWhatBelongsThere) {
  struct Case {
    const char* json;
    const char* where;
    const char* expected;
  };
  // The numbers lie just outside their ranges, where a plain cast would go unnoticed: 256 would
  // become 0 in eight bits, -1 would become 255, and 18446744073709551615 would become -1 as a
  // 32-bit integer. The last row has a valid count, yet the misspelt name beside it is refused.
  const Case cases[] = {
      {"5", "/spot", "an object of named members"},
      {R"({"count": "3"})", "/spot/count", "an integer"},
      {R"({"count": 2147483648})", "/spot/count", "a 32-bit integer"},
      {R"({"count": -2147483649})", "/spot/count", "a 32-bit integer"},
      {R"({"count": 18446744073709551615})", "/spot/count", "a 32-bit integer"},
      {R"({"shade": 256})", "/spot/shade", "an 8-bit integer of 0 or more"},
      {R"({"shade": -1})", "/spot/shade", "an 8-bit integer of 0 or more"},
      {R"({"speed": "fast"})", "/spot/speed", "a number"},
      {R"({"count": 2, "cuont": 3})", "/spot/cuont", "one of the members count, speed, name, shade"},
  };
  for (const Case& k : cases) {
    LoadContext c = contextOf("spots.json");
    Spot s;
    try {
      FieldCodec<Spot>::read(Json::parse(k.json), s, c, "/spot");
      // Unlike FAIL, this does not leave the function, so the remaining cases still run.
      ADD_FAILURE() << k.json << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "spots.json") << k.json;
      EXPECT_EQ(e.where(), k.where) << k.json;
      EXPECT_EQ(e.expected(), k.expected) << k.json;
    }
  }
}

TEST(RecordReading, ARequiredMemberLeftOutAndTheFilesOwnWordsFail) {
  const Json spot = Json::parse(R"({"speed": 1, "shade": 0.5})");
  LoadContext c = contextOf("spots.json");
  // A file can bring its own wording for what an integer is called; the last check expects it.
  c.words.integer = "a whole number";
  Spot s;
  RecordReader record(spot, c, "/spot");
  record.read("speed", s.speed);
  try {
    // The default in Spot does not help here: without Need::Optional the member must be in the
    // JSON.
    record.read("count", s.count);
    ADD_FAILURE() << "a required member left out is accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.where(), "/spot/count");
    EXPECT_EQ(e.expected(), "the field \"count\"");
  }
  try {
    // Optional excuses a missing member, not one with a wrong value.
    record.read("shade", s.shade, RecordReader::Need::Optional);
    ADD_FAILURE() << "a fraction is accepted for an integer";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.expected(), "a whole number");
  }
}

}  // namespace
}  // namespace ws
