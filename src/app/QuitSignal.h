#pragma once
// SIGINT and SIGTERM ask the game to quit at the end of the frame (the profile is written then),
// instead of killing it on the spot.
#include <string>

namespace ws {

class QuitSignal {
 public:
  static void install();
  static bool received();
  // The signal that asked, by name ("Terminated", "Interrupt"), for messages; empty before one.
  static std::string name();
};

}  // namespace ws
