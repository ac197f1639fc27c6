#include "hunt/HuntTally.h"

#include <algorithm>

#include "hunt/AINPC.h"
#include "hunt/WaveManager.h"
#include "platform/scene/GameObject.h"

namespace ws {

void HuntTally::look() {
  WaveManager* waves = WaveManager::Current();
  if (!waves) return;
  for (const Ref<AINPC>& ref : waves->NpcList) {
    AINPC* animal = ref.get();
    if (!animal || animal->currHP <= 0) continue;
    bool known = std::any_of(seen_.begin(), seen_.end(), [&](const auto& s) { return s.first.get() == animal; });
    if (!known) seen_.emplace_back(ref, animal->currHP);
  }
  animals_ = static_cast<int>(seen_.size());
  for (auto& [ref, hp] : seen_) {
    if (hp <= 0) continue;
    // An animal gone from the world alive (its ground was left) was neither hit nor killed.
    AINPC* animal = ref.get();
    if (!animal) {
      hp = 0;
      continue;
    }
    float now = animal->currHP;
    if (now >= hp) continue;
    ++hits_;
    if (now <= 0) ++kills_;
    hp = now;
  }
}

}  // namespace ws
