/*
 * Writes a hunt's result as one line of space-separated numbers and reads it back, both relying on
 * the same field order.
 */
#include "app/HuntResult.h"

#include <sstream>

namespace ws {

std::string HuntResult::toLine() const {
  std::ostringstream out;
  // Nine significant digits bring a float back exactly; the default six would turn 1234.567 into
  // 1234.57.
  out.precision(9);
  out << job << ' ' << level << ' ' << animals << ' ' << score << ' ' << target << ' ' << stars << ' ' << goldWon << ' ' << reward << ' '
      << doubled << ' ' << shots << ' ' << hits << ' ' << kills << ' ' << huntSeconds << ' ' << outOfAmmo << ' ' << finished << ' ' << wallSeconds;
  return out.str();
}

std::optional<HuntResult> HuntResult::fromLine(const std::string& line) {
  std::istringstream in(line);
  HuntResult r;
  // One missing or malformed field rejects the whole line; text after the last is ignored.
  if (!(in >> r.job >> r.level >> r.animals >> r.score >> r.target >> r.stars >> r.goldWon >> r.reward >> r.doubled >> r.shots >> r.hits >>
        r.kills >> r.huntSeconds >> r.outOfAmmo >> r.finished >> r.wallSeconds))
    return {};
  return r;
}

}  // namespace ws
