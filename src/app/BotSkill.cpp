/*
 * Supplies the bot's skill presets and reads a skill from text: a preset name is tried first, then
 * three numbers with commas, and anything malformed or out of range gives an empty result.
 */
#include "app/BotSkill.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace ws {

BotSkill BotSkill::novice() { return {"novice", 0.8f, 0.9f, 0.5f}; }
BotSkill BotSkill::average() { return {"average", 0.3f, 0.45f, 0.25f}; }
BotSkill BotSkill::expert() { return {"expert", 0.1f, 0.2f, 0.0f}; }

std::optional<BotSkill> BotSkill::parse(const std::string& text) {
  if (text == "novice") return novice();
  if (text == "average") return average();
  if (text == "expert") return expert();
  std::istringstream in(text);
  BotSkill skill;
  char comma1 = 0, comma2 = 0;
  if (!(in >> skill.aimErrorDegrees >> comma1 >> skill.reactionSeconds >> comma2 >> skill.declineChance)) return {};
  in >> std::ws;
  // Refuses text after the third number and separators other than commas, so "1,2,0.5x" and
  // "1;2;0.5" both fail.
  if (!in.eof() || comma1 != ',' || comma2 != ',') return {};
  if (!std::isfinite(skill.aimErrorDegrees) || skill.aimErrorDegrees < 0 || skill.aimErrorDegrees > 45) return {};
  if (!std::isfinite(skill.reactionSeconds) || skill.reactionSeconds < 0 || skill.reactionSeconds > 30) return {};
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
  if (!(skill.declineChance >= 0 && skill.declineChance <= 1)) return {};
  skill.name = text;
  std::replace(skill.name.begin(), skill.name.end(), ',', '_');  // a name fit for a CSV cell and a file
  return skill;
}

}  // namespace ws
