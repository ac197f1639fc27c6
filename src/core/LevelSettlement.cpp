/*
 * Settles a finished hunt in two steps. Settle computes the result from the hunt and the profile
 * without changing either, and ApplyTo later writes the unlocked level and the stars into the
 * profile. The reward is only computed here: ApplyTo leaves gold alone.
 */
#include "core/LevelSettlement.h"

#include <algorithm>

#include "core/Saturating.h"

namespace ws {

namespace {
// Shares of the target score; compared in single precision, as the score line shows them.
constexpr float kWinShare = 0.5f;
constexpr float kTwoStarShare = 0.7f;
constexpr float kThreeStarShare = 0.9f;
// Each gold-reward level raises the level's base reward by this many percent.
constexpr int32_t kGoldPercentPerLevel = 5;
}  // namespace

bool LevelSettlement::Won(int32_t score, int32_t target) {
  return static_cast<float>(score) > kWinShare * static_cast<float>(target);
}

int32_t LevelSettlement::Reward(int32_t killGold, int32_t baseGold, int32_t goldLevel, bool success) {
  if (!success) return killGold;
  const float base = static_cast<float>(baseGold);
  // With base gold 101 and gold level 5 this is 0.25 * 101 + 101 = 126.25; the cast below drops
  // the fraction, so 126 is paid on top of the kill gold.
  const float bonus = (static_cast<float>(goldLevel * kGoldPercentPerLevel) / 100.0f) * base + base;
  return Saturating::add(killGold, static_cast<int64_t>(bonus));
}

int32_t LevelSettlement::Stars(int32_t score, int32_t target) {
  const float s = static_cast<float>(score);
  const float t = static_cast<float>(target);
  if (s > kThreeStarShare * t) return 3;
  if (s > kTwoStarShare * t) return 2;
  return 1;
}

LevelSettlement LevelSettlement::Settle(const Hunt& hunt, const PlayerInfo& profile) {
  LevelSettlement out;
  out.level = hunt.level;
  out.won = Won(hunt.score, hunt.target);
  out.reward = Reward(hunt.killGold, hunt.levelGold, profile.attributeRewared_Lv, out.won);
  if (!out.won) return out;
  // Inclusive, while Stars compares strictly: 900 of 1000 gives the banner but 2 stars.
  out.highBanner = kThreeStarShare * static_cast<float>(hunt.target) <= static_cast<float>(hunt.score);
  out.stars = Stars(hunt.score, hunt.target);
  out.unlocksNext = hunt.level == profile.Level;
  return out;
}

void LevelSettlement::ApplyTo(PlayerInfo& profile) const {
  if (!won) return;
  // Adds one to the current Level, so a settlement must be applied only once.
  if (unlocksNext) profile.Level += 1;
  auto record = std::find_if(profile.levelStar.begin(), profile.levelStar.end(),
                             [this](const LevelStar& s) { return s.Level == level; });
  if (record == profile.levelStar.end()) record = profile.levelStar.insert(profile.levelStar.end(), LevelStar(level, 0));
  record->Star = std::max(record->Star, stars);
}

}  // namespace ws
