#pragma once
// A wall-clock date and time in the local time zone, with the text form "YYYY-MM-DD HH:MM:SS".
// Arithmetic is on the calendar: adding a day keeps the time of day, whatever the clocks did.
#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;

  static LocalDateTime fromTimeT(std::time_t t);
  std::time_t toTimeT() const;

  // "2024-03-09 07:05:00"
  std::string toString() const;
  // The same moment in a form fit for a file name: "2024-03-09_07-05-00".
  std::string toFileStamp() const;
  // Reads exactly the toString() form; nothing for any other text or an impossible date.
  static std::optional<LocalDateTime> parse(std::string_view text);

  LocalDateTime addSeconds(int64_t seconds) const;
  LocalDateTime addDays(int64_t days) const { return addSeconds(days * 86400); }
  // Seconds from `earlier` to this one on the calendar.
  int64_t secondsSince(const LocalDateTime& earlier) const;

  bool isValid() const;
  auto operator<=>(const LocalDateTime&) const = default;
};

}  // namespace ws
