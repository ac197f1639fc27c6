/*
 * Does date arithmetic by turning a calendar date and time into seconds since 1970-01-01 00:00:00
 * and back, with no time zone involved. Only fromTimeT() and toTimeT() consult the system's local
 * zone. Parsing checks the layout first, then the digits, then whether the date exists.
 */
#include "platform/runtime/LocalDateTime.h"

#include <cstdio>

namespace ws {

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  // An era is 400 years. The adjustment rounds down for negative years: -1 falls in era -1, not 0.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // Day of the year with 1 March as 0. For 1 April the month term is (153 * 1 + 2) / 5 = 31.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01, which therefore
  // gives 0.
  return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil(). Day 0 becomes 719468: era 4, year 369 of the era, day 306 of the
// March-based year, so 1970-01-01.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The month must be 1 to 12, as it indexes the table; isValid() tests it first. 2000 is a leap
// year, 1900 is not.
int daysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

int64_t toCalendarSeconds(const LocalDateTime& t) {
  return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime fromCalendarSeconds(int64_t s) {
  // Rounds down so that the rest stays within 0 to 86399: -1 is day -1 with 86399 left, or
  // 1969-12-31 23:59:59.
  int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  int64_t rest = s - days * 86400;
  LocalDateTime t;
  civilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

// Reads `count` decimal digits at `pos`.
bool digits(std::string_view s, size_t pos, size_t count, int& out) {
  out = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    // Signs and spaces are refused as well. The caller must have checked the length, since s[i] is
    // not bounds-checked.
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}
}  // namespace

LocalDateTime LocalDateTime::fromTimeT(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  // std::tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::time_t LocalDateTime::toTimeT() const {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // -1 lets mktime decide whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::string LocalDateTime::toString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::string LocalDateTime::toFileStamp() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d_%02d-%02d-%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view s) {
  // YYYY-MM-DD HH:MM:SS
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  LocalDateTime t;
  if (!digits(s, 0, 4, t.year) || !digits(s, 5, 2, t.month) || !digits(s, 8, 2, t.day) ||
      !digits(s, 11, 2, t.hour) || !digits(s, 14, 2, t.minute) || !digits(s, 17, 2, t.second))
    return std::nullopt;
  // Digits alone would let 2023-02-29 or hour 24 through.
  if (!t.isValid()) return std::nullopt;
  return t;
}

bool LocalDateTime::isValid() const {
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) && hour >= 0 && hour < 24 &&
         minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// Overflow carries through every field: one second after 2024-02-28 23:59:59 is 2024-02-29
// 00:00:00.
LocalDateTime LocalDateTime::addSeconds(int64_t seconds) const {
  return fromCalendarSeconds(toCalendarSeconds(*this) + seconds);
}

int64_t LocalDateTime::secondsSince(const LocalDateTime& earlier) const {
  // Negative when `earlier` is in fact later. A calendar day counts 86400 seconds even if the
  // clocks changed.
  return toCalendarSeconds(*this) - toCalendarSeconds(earlier);
}

}  // namespace ws
