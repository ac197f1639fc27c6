#pragma once
// What one simulated hunt came to, and its one-line text form (how workers hand it back).
#include <optional>
#include <string>

namespace ws {

struct HuntResult {
  int job = 0;  // place in the run's fixed order
  int level = 0;
  int animals = 0;
  int score = 0;
  int target = 0;
  int stars = 0;
  int goldWon = 0;    // what reached the profile, the doubling offer included when taken
  int reward = 0;     // what the result panel paid before any doubling
  bool doubled = false;  // the double-gold advertisement was watched
  int shots = 0;
  int hits = 0;
  int kills = 0;
  float huntSeconds = 0;
  bool outOfAmmo = false;
  // Real seconds a player spends on it, from the home screen's play button back to the home
  // screen: the hunt, the bullet camera, advertisement pages and the result panel.
  float wallSeconds = 0;
  bool finished = false;  // false: the bot got stuck, the rest is what it saw

  // The profile as the hunt left it (kept in the process that ran the hunt, not sent back).
  std::string profileAfter;

  bool won() const { return finished && stars > 0; }
  std::string toLine() const;
  static std::optional<HuntResult> fromLine(const std::string& line);
};

}  // namespace ws
