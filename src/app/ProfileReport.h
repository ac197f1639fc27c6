#pragma once
// What `profile show` prints for a profile as the game read it: the JSON the game would play
// with, the game's corrections and whether the file was enciphered, or why it cannot be used.
#include <filesystem>
#include <ostream>

#include "core/IOhelper.h"

namespace ws {

class ProfileReport {
 public:
  // Writes the report; the exit status of `profile show` (1 when the game would set it aside).
  static int write(const IOhelper::ReadResult& read, const std::filesystem::path& file, std::ostream& out,
                   std::ostream& err);
};

}  // namespace ws
