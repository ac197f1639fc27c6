#pragma once
// One player's career: the bot keeps one profile from hunt to hunt, plays the highest level it
// has unlocked, replays a lost level until it wins it, and between hunts buys and upgrades as its
// policy says. Each hunt is a simulated hunt of its own (a fresh engine on the profile as the last
// hunt left it), so a career with the same seed always comes out the same.
#include <cstdint>
#include <functional>
#include <string>

#include "app/BotSkill.h"
#include "app/CareerAttempt.h"
#include "app/CareerPolicy.h"
#include "core/GameDB.h"

namespace ws {

struct CareerPlan {
  int index = 0;
  uint64_t seed = 1;
  int to = 100;            // the last level to win
  int mostAttempts = 60;   // tries at one level before the career is called stuck there
  std::string profile;     // the JSON it starts on
  CareerPolicy policy;
  BotSkill skill;
  float dt = 1.0f / 60.0f;
  bool realistic = false;
};

class Career {
 public:
  // Real seconds a player spends on an upgrade: the advertisement page (5 s) and the taps.
  static constexpr float kUpgradeSeconds = 7;

  // Plays the career through, handing over each hunt as it ends.
  static void run(const CareerPlan& plan, const GameDB& data, const std::function<void(const CareerAttempt&)>& each);
};

}  // namespace ws
