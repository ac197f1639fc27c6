#pragma once
// One simulated hunt: a fresh engine and profile, the bot at a given skill picking the level and
// playing it through the input system, headless and fixed-step, until it is back on the home
// screen with its gold. Nothing of one hunt carries over into the next, so a hunt's result
// depends only on what it was given.
#include <filesystem>
#include <string>

#include "app/HuntResult.h"
#include "app/Replay.h"
#include "app/BotSkill.h"
#include "app/DemoHunter.h"

namespace ws {

class Engine;

struct HuntSpec {
  int job = 0;
  int level = 1;
  int playerLevel = 1;  // the profile's highest unlocked level
  int damageLevel = 0;
  int goldLevel = 0;
  int weapon = 0;  // 0: the starting weapon
  // A whole profile's JSON to play on (a career's); when given it stands for the four above.
  std::string profile;
  bool realistic = false;  // a Realistic hunt (hit zones, drop and wind), else Classic
  BotSkill skill;
  uint64_t seed = 1;
  float dt = 1.0f / 60.0f;
  std::filesystem::path replayFile;  // empty: none kept
};

class SimHunt {
 public:
  // The longest hunt, in frames (it ends by itself long before).
  static constexpr int kFrameLimit = 60 * 60 * 10;

  // The step of a frame while the game clock stands still, and once the level is over (seconds).
  static constexpr float kStillStep = 0.1f;
  static constexpr float kAfterHuntStep = 1.0f / 15.0f;

  static HuntResult run(const HuntSpec& spec);
  // How the hunt starts: the profile it plays on and the simulated clock.
  static Replay::Start startOf(const HuntSpec& spec);

 private:
  // The step of the next frame: the hunt's own while the hunt is on.
  static float stepFor(const HuntSpec& spec, Engine& engine, DemoHunter::Stage stage);
};

}  // namespace ws
