#pragma once
// How a hunt plays: "classic" (the game as it always was) or "realistic" (where the bullet
// strikes the animal matters, the bullet falls and drifts in the wind). Kept in settings.json
// under `huntMode`; the settings panel switches it.
#include <string>

namespace ws {

class Engine;
class Settings;

class HuntMode {
 public:
  enum class Kind { Classic, Realistic };

  static constexpr const char* kKey = "huntMode";
  static constexpr const char* kClassic = "classic";
  static constexpr const char* kRealistic = "realistic";

  static void Declare(Settings& settings);
  // The mode in force. A value that is neither name is logged once and replaced by "classic"
  // in `settings`, so later reads are quiet.
  static Kind Read(Settings& settings);
  static bool IsRealistic(Engine& engine);
  static const char* Name(Kind kind);
};

}  // namespace ws
