#include "app/Career.h"

#include <algorithm>

#include "app/SimHunt.h"
#include "platform/core/Random.h"

namespace ws {

void Career::run(const CareerPlan& plan, const GameDB& data, const std::function<void(const CareerAttempt&)>& each) {
  PlayerInfo profile = PlayerInfo::FromJson(plan.profile);
  plan.policy.prepare(profile);
  plan.policy.shop(profile, data);  // what it can buy with the gold it starts with
  const int last = std::min<int>(plan.to, static_cast<int>(data.levels.size()));
  int level = std::clamp<int>(profile.Level, 1, last);
  int attempt = 1;
  for (uint64_t hunt = 0;; ++hunt) {
    HuntSpec spec;
    spec.job = static_cast<int>(hunt);
    spec.level = level;
    spec.playerLevel = profile.Level;
    spec.profile = profile.ToJson();
    spec.skill = plan.skill;
    spec.realistic = plan.realistic;
    spec.dt = plan.dt;
    spec.seed = Random::mix(plan.seed ^ Random::mix(hunt + 1));

    CareerAttempt a;
    a.career = plan.index;
    a.attempt = attempt;
    a.weapon = profile.mainWeapon;
    a.damageLevel = profile.attributeDamage_Lv;
    a.goldLevel = profile.attributeRewared_Lv;
    a.hunt = SimHunt::run(spec);
    a.wallSeconds = a.hunt.wallSeconds;
    if (a.hunt.finished) profile = PlayerInfo::FromJson(a.hunt.profileAfter);
    const bool won = a.hunt.won();
    if (won) a.upgraded = plan.policy.upgradeAfterWin(profile);
    if (a.upgraded) a.wallSeconds += kUpgradeSeconds;
    a.bought = plan.policy.shop(profile, data);
    a.goldHeld = profile.gold;
    // A hunt the bot could not finish counts as a try that was not won; the profile stays as it
    // was before it.
    a.lastOfCareer = (won && level >= last) || (!won && attempt >= plan.mostAttempts);
    each(a);
    if (a.lastOfCareer) return;
    if (won) {
      ++level;
      attempt = 1;
    } else {
      ++attempt;
    }
  }
}

}  // namespace ws
