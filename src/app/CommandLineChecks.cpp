#include "app/CommandLineChecks.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace ws {

namespace {
// The value of a text made of digits only (no sign, no exponent), within `most`.
bool wholeNumber(const std::string& text, uint64_t most, uint64_t& value) {
  // Digits are checked first, so "-1", "+5", "1e3" and " 7" fail before any conversion.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  // A number too big for 64 bits, such as 18446744073709551616, is reported through ec instead of
  // wrapping round.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value <= most;
}

// A plain decimal number, all of the text. strtod, because the browser build's C++ library reads
// no floating-point numbers with from_chars; what strtod takes beyond a plain number (leading
// blanks, a plus sign, hexadecimal) is refused first.
bool readDecimal(const std::string& text, double& value) {
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.' || text[0] == '-'))
    return false;
  if (text.find_first_of("xX") != std::string::npos) return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && errno != ERANGE;
}

// A finite number from 0 to 1; what `says` names it when it is not.
CLI::Validator fraction(const std::string& says) {
  return CLI::Validator(
      [says](std::string& text) {
        double value = 0;
        if (!readDecimal(text, value) || !std::isfinite(value) || value < 0 || value > 1)
          return "\"" + text + "\" " + says;
        return std::string();
      },
      "", "");
}
}  // namespace

CLI::Validator CommandLineChecks::WholeNumberFrom(uint64_t least, uint64_t most) {
  const std::string says = "must be a whole number from " + std::to_string(least) + " to " + std::to_string(most);
  return CLI::Validator(
      [least, most, says](std::string& text) {
        uint64_t value = 0;
        if (!wholeNumber(text, most, value) || value < least) return "\"" + text + "\" " + says;
        return std::string();
      },
      "", "");
}

CLI::Validator CommandLineChecks::PrintablePath() {
  return CLI::Validator(
      [](std::string& text) {
        for (char c : text)
          if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::string("a folder name must not hold a newline or another control character");
        return std::string();
      },
      "", "");
}

CLI::Validator CommandLineChecks::WholeNumber() { return WholeNumberFrom(0, std::numeric_limits<uint64_t>::max()); }

CLI::Validator CommandLineChecks::Count() { return WholeNumberFrom(0, std::numeric_limits<int32_t>::max()); }

CLI::Validator CommandLineChecks::LevelNumber() { return WholeNumberFrom(1, std::numeric_limits<int32_t>::max()); }

CLI::Validator CommandLineChecks::SecondsPerFrame() {
  return fraction("must be a number of seconds from 0 to 1 (0: the real clock)");
}

CLI::Validator CommandLineChecks::Share() { return fraction("must be a number from 0 to 1"); }

}  // namespace ws
