#pragma once
// There is no folder for the player's files: HOME is not set and the XDG variable that would
// name the folder is not an absolute path. The message says what to set.
#include <stdexcept>
#include <string>

namespace ws {

class NoHomeError : public std::runtime_error {
 public:
  explicit NoHomeError(const std::string& variable)
      : std::runtime_error("HOME is not set and " + variable +
                           " is not an absolute path, so the game has no folder for its files: set HOME or "
                           "give --data-dir") {}
};

}  // namespace ws
