/*
 * Checks calendar times as text, in arithmetic, in comparison and through the system's time_t,
 * then the clock that hands them out. The clock either stands at a time set by hand or follows the
 * system, and advance moves it in both modes.
 */
#include "platform/runtime/LocalDateTime.h"

#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"

namespace ws {
namespace {

TEST(LocalDateTime, WritesAndReadsItsTextForm) {
  LocalDateTime t{2024, 3, 9, 7, 5, 0};
  EXPECT_EQ(t.toString(), "2024-03-09 07:05:00");
  EXPECT_EQ(t.toFileStamp(), "2024-03-09_07-05-00");
  EXPECT_EQ(LocalDateTime::parse(t.toString()), t);
}

// The form is exact: fixed widths, one blank between date and time, nothing after it, and a day
// that exists in that month and year.
TEST(LocalDateTime, RefusesOtherTexts) {
  const char* bad[] = {
      "",
      "2024-03-09",
      "2024-3-09 07:05:00",
      "2024-03-09T07:05:00",
      "2024-03-09 07:05:00 ",
      "2024-02-30 00:00:00",
      "2023-02-29 00:00:00",
      "2024-13-01 00:00:00",
      "2024-01-01 24:00:00",
      "2024-01-01 00:60:00",
      "2024-01-01 00:00:60",
      "20x4-01-01 00:00:00",
      "3/9/2024 7:05:00 AM",
  };
  for (const char* text : bad) EXPECT_FALSE(LocalDateTime::parse(text)) << text;
  // The counterpart of the refusals above: 29 February exists in 2024, and 23:59:59 is the last
  // second of a day.
  EXPECT_TRUE(LocalDateTime::parse("2024-02-29 23:59:59"));
}

TEST(LocalDateTime, AddsOnTheCalendar) {
  struct Case {
    LocalDateTime from;
    int64_t seconds;
    const char* expected;
  };
  // The February rows cover the leap year rule: 2024 has a 29th, 2023 has none, 2100 has none as a
  // full century, and 2000 has one because 400 divides it. The other rows cross a year's end both
  // ways and go below 1970.
  const Case cases[] = {
      {{2024, 3, 9, 7, 5, 0}, 86400, "2024-03-10 07:05:00"},
      {{2024, 2, 28, 12, 0, 0}, 86400, "2024-02-29 12:00:00"},
      {{2023, 2, 28, 12, 0, 0}, 86400, "2023-03-01 12:00:00"},
      {{2024, 12, 31, 23, 59, 59}, 1, "2025-01-01 00:00:00"},
      {{2024, 1, 1, 0, 0, 0}, -1, "2023-12-31 23:59:59"},
      {{1970, 1, 1, 0, 0, 0}, -86400, "1969-12-31 00:00:00"},
      {{2000, 2, 28, 0, 0, 0}, 86400, "2000-02-29 00:00:00"},
      {{2100, 2, 28, 0, 0, 0}, 86400, "2100-03-01 00:00:00"},
  };
  for (const auto& c : cases) {
    LocalDateTime to = c.from.addSeconds(c.seconds);
    EXPECT_EQ(to.toString(), c.expected);
    // Both directions must agree, also for negative spans.
    EXPECT_EQ(to.secondsSince(c.from), c.seconds);
  }
  EXPECT_EQ(LocalDateTime({2024, 3, 9, 7, 5, 0}).addDays(1).toString(), "2024-03-10 07:05:00");
}

TEST(LocalDateTime, OrdersByMoment) {
  LocalDateTime a{2024, 3, 9, 7, 5, 0};
  EXPECT_LT(a, a.addSeconds(1));
  // The month decides before the day and hour, which are both smaller here.
  EXPECT_LT(a, (LocalDateTime{2024, 10, 1, 0, 0, 0}));
  EXPECT_GT(a, (LocalDateTime{2023, 12, 31, 23, 59, 59}));
}

TEST(LocalDateTime, ConvertsToAndFromTheSystemClock) {
  // A date in the middle of July stays clear of the usual clock changes in spring and autumn, when
  // a local time can be skipped or come twice.
  LocalDateTime t{2024, 7, 15, 13, 45, 30};
  EXPECT_EQ(LocalDateTime::fromTimeT(t.toTimeT()), t);
}

TEST(Clock, CanBeSetAndAdvanced) {
  Clock clock;
  EXPECT_FALSE(clock.isSet());
  EXPECT_TRUE(clock.now().isValid());
  LocalDateTime t{2024, 3, 9, 7, 5, 0};
  clock.set(t);
  EXPECT_EQ(clock.now(), t);
  clock.advance(86400);
  EXPECT_EQ(clock.now().toString(), "2024-03-10 07:05:00");
  clock.advance(-2 * 86400);
  EXPECT_EQ(clock.now().toString(), "2024-03-08 07:05:00");

  clock.useSystemTime();
  LocalDateTime system = clock.now();
  // While following the system, advance shifts the readings and time goes on running, so only a
  // range can be checked.
  clock.advance(3 * 86400);
  // Three days on from the reading before, plus whatever time passed meanwhile.
  EXPECT_GE(clock.now().secondsSince(system), 3 * 86400);
  EXPECT_LT(clock.now().secondsSince(system), 4 * 86400);
}

}  // namespace
}  // namespace ws
