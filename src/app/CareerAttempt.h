#pragma once
// One hunt of a career: which career, the level and how many times it has been tried, the kit the
// player held for it, what the hunt came to, and what the player did afterwards (bought a weapon,
// watched the advertisement for an upgrade). Its one-line text form is how a worker hands it back.
#include <optional>
#include <string>

#include "app/HuntResult.h"

namespace ws {

struct CareerAttempt {
  int career = 0;   // its place among the careers of the run
  int attempt = 1;  // the how-manieth try at this level in this career
  int weapon = 0;   // held for the hunt
  int damageLevel = 0;
  int goldLevel = 0;
  HuntResult hunt;
  int goldHeld = 0;  // after the hunt, the purchase and the upgrade
  int bought = 0;    // the weapon bought afterwards, or 0
  bool upgraded = false;
  bool lastOfCareer = false;  // the career ends here: done, or this level was never won
  float wallSeconds = 0;  // the hunt's, and the advertisement watched for an upgrade

  std::string toLine() const;
  static std::optional<CareerAttempt> fromLine(const std::string& line);
};

}  // namespace ws
