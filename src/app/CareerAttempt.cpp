/*
 * Writes an attempt as one line of space-separated fields and reads it back, so both methods must
 * keep the same field order, with the hunt's own line last because it takes the rest.
 */
#include "app/CareerAttempt.h"

#include <sstream>

namespace ws {

namespace {
constexpr const char* kTag = "attempt";
}

std::string CareerAttempt::toLine() const {
  std::ostringstream out;
  // Nine significant digits bring a float such as wallSeconds back unchanged.
  out.precision(9);
  out << kTag << ' ' << career << ' ' << attempt << ' ' << weapon << ' ' << damageLevel << ' ' << goldLevel << ' '
      << goldHeld << ' ' << bought << ' ' << upgraded << ' ' << lastOfCareer << ' ' << wallSeconds << ' '
      << hunt.toLine();
  return out.str();
}

std::optional<CareerAttempt> CareerAttempt::fromLine(const std::string& line) {
  std::istringstream in(line);
  std::string tag;
  CareerAttempt a;
  if (!(in >> tag) || tag != kTag) return {};
  if (!(in >> a.career >> a.attempt >> a.weapon >> a.damageLevel >> a.goldLevel >> a.goldHeld >> a.bought >>
        a.upgraded >> a.lastOfCareer >> a.wallSeconds))
    return {};
  std::string rest;
  // Skips the separating space, so HuntResult gets its text from the first character.
  std::getline(in >> std::ws, rest);
  std::optional<HuntResult> hunt = HuntResult::fromLine(rest);
  if (!hunt) return {};
  a.hunt = *hunt;
  return a;
}

}  // namespace ws
