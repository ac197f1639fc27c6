/*
 * Stores the seconds played as one line of text and reads it back. Read answers 0 for a missing or
 * malformed file, and Write clamps to the same range that Read accepts, so both must go on sharing
 * kMostSeconds.
 */
#include "core/PlayTimeFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace ws {

float PlayTimeFile::Read(const std::filesystem::path& folder) {
  const std::filesystem::path file = FileIn(folder);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return 0;
  const std::string text = Files::readText(file).value_or("");
  std::string number = text;
  while (!number.empty() && std::isspace(static_cast<unsigned char>(number.back()))) number.pop_back();
  // strtof rather than from_chars: the browser's C++ library reads no floating-point numbers with it.
  char* stop = nullptr;
  const float seconds = number.empty() ? 0 : std::strtof(number.c_str(), &stop);
  // strtof skips leading blanks and stops at the first character it cannot use, so both ends are
  // checked: " 12" and "12abc" are refused, "12.5" passes.
  const bool whole = !number.empty() && !std::isspace(static_cast<unsigned char>(number.front())) &&
                     stop == number.c_str() + number.size();
  // strtof also accepts "nan" and "inf"; a NaN would slip through both range comparisons, hence
  // isfinite.
  if (!whole || !std::isfinite(seconds) || seconds < 0 || seconds > kMostSeconds) {
    logWarning("{}: expected the seconds played as a number from 0 to {}, found \"{}\"; counting from 0",
               file.string(), kMostSeconds, text.substr(0, 40));
    return 0;
  }
  return seconds;
}

bool PlayTimeFile::Write(const std::filesystem::path& folder, float seconds) {
  std::string error;
  const float kept = std::clamp(seconds, 0.0f, kMostSeconds);
  if (Files::writeAtomic(FileIn(folder), std::to_string(kept) + "\n", &error)) return true;
  logWarning("the seconds played cannot be kept in {}: {}", FileIn(folder).string(), error);
  return false;
}

}  // namespace ws
