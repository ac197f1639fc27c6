#pragma once
// SIGINT and SIGTERM ask the game to quit at the end of the frame (the profile is written then),
// instead of killing it on the spot.
namespace ws {

class QuitSignal {
 public:
  static void install();
  static bool received();
};

}  // namespace ws
