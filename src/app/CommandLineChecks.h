#pragma once
// Checks of the command line's values that say in plain words what a value must be.
#include <cstdint>

#include <CLI/CLI.hpp>

namespace ws {

class CommandLineChecks {
 public:
  static CLI::Validator PrintablePath();    // no newline or other control character
  static CLI::Validator WholeNumber();      // 0 to 18446744073709551615, digits only
  static CLI::Validator Count();            // 0 to 2147483647, digits only
  static CLI::Validator LevelNumber();      // 1 to 2147483647, digits only
  static CLI::Validator SecondsPerFrame();  // a finite number from 0 to 1
  static CLI::Validator WholeNumberFrom(uint64_t least, uint64_t most);  // digits only, within both
  static CLI::Validator Share();            // a finite number from 0 to 1
};

}  // namespace ws
