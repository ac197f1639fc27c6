#pragma once
// What the hunt tells the heads-up display: the damage of a hit and the zone it struck, a kill
// with its bonus line and tip. The display registers itself while it lives; with none
// registered the hunt simply has nobody to tell.
#include <string>

#include "platform/scene/EngineSlot.h"

namespace ws {

class Transform;
struct NPC;

class HuntHud {
 public:
  virtual ~HuntHud() = default;

  // Floats the damage number over the animal `obj`.
  virtual void ShowDamageText(float damage, Transform* obj) = 0;
  // The zone of the hit shown with its damage number; empty for a hit without a zone.
  virtual void ShowZoneText(const std::string& feedback) = 0;
  // The kill banner.
  virtual void ShowKillPartean() = 0;
  // A line the next kill tip shows under its gold ("Heart shot +50"); empty for none.
  virtual void SetKillBonus(const std::string& line) = 0;
  // The kill tip of `nPC`; `index` 1 for the level's new animal, 0 for any other.
  virtual void ShowTip(int index, const NPC& nPC) = 0;

  // The display of the running hunt, or nullptr.
  static HuntHud* Current() { return current_; }
  static void Attach(HuntHud* hud) { current_ = hud; }
  // Forgets `hud` if it is the registered one (a newer display may have replaced it).
  static void Detach(HuntHud* hud) {
    if (current_ == hud) current_ = nullptr;
  }

 private:
  static inline EngineSlot<HuntHud> current_;
};

}  // namespace ws
