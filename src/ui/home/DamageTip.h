#pragma once
// Advice shown on the home screen when the equipped weapon may be too weak for the level: it
// shows the weapon's damage with the damage attribute and offers three ways on. Switch to the
// strongest owned weapon above the level's recommended damage (or open the weapon panel when
// none is), raise the damage attribute for a rewarded advertisement, or close the tip and start.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class GameObject;
class Home;
class Text;

class DamageTip : public Component {
 public:
  Ref<GameObject> _close;
  Ref<GameObject> _Oneclickupgrade;
  Ref<GameObject> _Damagebonus;
  Ref<ws::Text> Text;  // the damage
  Ref<ws::Home> home;  // when not set: the home screen the game manager knows

  // The equipped weapon's damage raised by the damage attribute.
  static float EquippedDamage();
  // The owned weapon other than the equipped one with the highest damage above the level's
  // recommendation (the earlier one in the list on a tie); 0 when there is none.
  static int StrongerOwnedWeapon(int level);

  void onEnable() override;
  void start() override;

 private:
  void OneClickUpgrade();
  void DamageBonus();
  void CloseAndPlay();
  void Hide();
  ws::Home* Screen() const;
};

}  // namespace ws
